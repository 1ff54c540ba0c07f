// The shell's button decorations: the shared pulse and the red-packet rain.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "engine/core/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/AdBtnAnime.h"
#include "shell/ButtonAnime.h"
#include "shell/RainAnime.h"

namespace {

using shelltest::ShellFixture;

// Exercises button decorations on canvas nodes by stepping frames and reading the resulting
// transforms. The pulse tests build their buttons by hand, send pointer events to one ButtonAnime
// and check the sequence of another. The rain tests instantiate a panel template, put counters in
// its tap and end callbacks, and follow the spawned buttons through the handles the component
// keeps. Both groups also set the time scale to zero, where frames go on while game time stands
// still.
struct Pulse : ShellFixture {
    engine::Node* MakeButton(const char* name) {
        engine::Node* n = engine.world.CreateNode(name, ui().Canvas());
        n->AddComponent<ButtonAnime>();
        return n;
    }
};

TEST_F(Pulse, PressingOneButtonHoldsThePulseOfAllUntilRelease) {
    engine::Node* a = MakeButton("A");
    engine::Node* b = MakeButton("B");
    // Five frames let both sequences leave scale 1, so the held scale measured later differs from
    // the rest scale.
    Frames(5);
    ButtonAnime* pa = a->GetComponent<ButtonAnime>();
    ButtonAnime* pb = b->GetComponent<ButtonAnime>();
    ASSERT_TRUE(pa->sequence.IsPlaying());
    EXPECT_GT(b->transform.LocalScale().x, 1.0f);  // growing toward 1.15

    engine::ui::PointerEventData press;
    pa->OnPointerDown(press);
    // A alone receives the event, yet B's sequence stops too: the hold is shared between the
    // instances.
    EXPECT_FALSE(pa->sequence.IsPlaying());
    EXPECT_FALSE(pb->sequence.IsPlaying());
    const float held = b->transform.LocalScale().x;
    Frames(10);
    EXPECT_FLOAT_EQ(b->transform.LocalScale().x, held);
    EXPECT_NEAR(a->transform.LocalScale().x, 1.0f, 0.02f);  // pressed back to its base scale

    pa->OnPointerUp(press);
    EXPECT_TRUE(pb->sequence.IsPlaying());
    // Hovering holds the pulse without a press, and leaving releases it just as lifting the
    // pointer does.
    pa->OnPointerEnter(press);
    EXPECT_FALSE(pb->sequence.IsPlaying());
    pa->OnPointerExit(press);
    EXPECT_TRUE(pb->sequence.IsPlaying());
}

TEST_F(Pulse, ThePulseRunsWhilePaused) {
    engine::Node* a = MakeButton("A");
    // With game time stopped, growth past 1.1 can come only from an animation that ignores the
    // time scale.
    engine.time.SetTimeScale(0.0f);
    ASSERT_TRUE(FramesUntil([&] { return a->transform.LocalScale().x > 1.1f; }));
}

TEST_F(Pulse, AnAdButtonRocksWhilePaused) {
    engine::Node* n = engine.world.CreateNode("Ad", ui().Canvas());
    n->AddComponent<AdBtnAnime>();
    engine.time.SetTimeScale(0.0f);
    // glm returns radians, hence the conversion. Passing 19 degrees and then dropping under 1
    // shows a swing out and back, not a single tilt.
    ASSERT_TRUE(
        FramesUntil([&] { return glm::degrees(glm::eulerAngles(n->transform.LocalRotation()).z) > 19.0f; }));
    ASSERT_TRUE(
        FramesUntil([&] { return glm::degrees(glm::eulerAngles(n->transform.LocalRotation()).z) < 1.0f; }));
}

struct Rain : ShellFixture {
    RainAnime* rain = nullptr;
    int taps = 0, ends = 0;
    void SetUp() override {
        // The base SetUp comes first because the engine and canvas used below belong to it. If the
        // template fails to load, the fatal assertion keeps gtest from running the test body, so
        // no test meets a null rain.
        ShellFixture::SetUp();
        auto t = engine.resources.LoadTemplate("UI/RainPanel");
        ASSERT_TRUE(t);
        engine::Node* panel = engine::Instantiate(*t, ui().Canvas());
        rain = panel->GetComponentInChildren<RainAnime>();
        rain->tapAction = [this] { ++taps; };
        rain->endAction = [this] { ++ends; };
    }
    // The button started at that spawn point and has fallen diagonally since.
    void ExpectFellFrom(engine::Node* button, const char* point) {
        // The spawn points are siblings of the rain node, so the search starts at its parent.
        const glm::vec3 spawn = rain->GetNode().Parent()->FindChild(point)->transform.Position();
        // A button now 50 units left of its point and 50 below it gives d = (50, 50): equal parts
        // mean a diagonal, and a positive x means it moved left.
        const glm::vec3 d = spawn - button->transform.Position();
        EXPECT_NEAR(d.x, d.y, 0.01f) << point;
        EXPECT_GE(d.x, 0.0f) << point;
        EXPECT_LT(d.x, 1400.0f) << point;
    }
};

TEST_F(Rain, ATappedButtonCountsOnceAndGoesWhileItsEntryStaysUntilTheEnd) {
    Frame();
    ASSERT_EQ(rain->Buttons().size(), 1u);
    engine::Node* first = rain->Buttons()[0].Get();
    EXPECT_EQ(first->Parent(), ui().Canvas());
    ExpectFellFrom(first, "P0");
    EXPECT_EQ(first->transform.LocalScale().z, 0.0f);
    auto* button = first->GetComponent<engine::ui::Button>();
    button->Click();
    // The second click lands in the same frame, while the tapped button still exists, and must not
    // count.
    button->Click();
    EXPECT_EQ(taps, 1);
    Frame();
    // The handle turns empty when its node is destroyed, but the slot stays. Later indices
    // therefore don't shift, and entries 1 and 2 are the second and third spawns.
    EXPECT_FALSE(rain->Buttons()[0]);
    ASSERT_GE(rain->Buttons().size(), 1u);

    // Spawns alternate between the two points.
    ASSERT_TRUE(FramesUntil([&] { return rain->Buttons().size() >= 3; }));
    ExpectFellFrom(rain->Buttons()[1].Get(), "P1");
    ExpectFellFrom(rain->Buttons()[2].Get(), "P0");

    // The countdown shows 19 first and ends the rain at 0, paused or not.
    EXPECT_EQ(rain->GetNode().Parent()->FindChild("Time")->GetComponent<engine::ui::Text>()->text, "19");
    engine.time.SetTimeScale(0.0f);
    ASSERT_TRUE(FramesUntil([&] { return ends == 1; }, 60 * 25));
    EXPECT_TRUE(log.Has("红包雨结束"));
    EXPECT_EQ(rain->TimeLeft(), 0);
    EXPECT_TRUE(rain->Buttons().empty());
    // Extra frames after the end would expose a second end call or a late spawn.
    Frames(60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(ui().Canvas()->GetComponentsInChildren<engine::ui::Button>().size(), 0u);
}

TEST_F(Rain, AFallingButtonGoesWhenItsFallEnds) {
    // Equal bounds pin the fall setting to one value. They are set before the first frame because
    // that frame already spawns a button.
    rain->minDownSpeed = rain->maxDownSpeed = 0.5f;
    Frame();
    // A handle copy, not a raw pointer: it can still be tested after the node is destroyed, which
    // the wait below relies on.
    engine::Handle<engine::Node> first = rain->Buttons()[0];
    const glm::vec3 start = first->transform.Position();
    Frame();
    EXPECT_LT(first->transform.Position().y, start.y);
    EXPECT_LT(first->transform.Position().x, start.x);  // diagonal, down and left
    ASSERT_TRUE(FramesUntil([&] { return !first; }));
    EXPECT_EQ(taps, 0);
}

}  // namespace
