// The shell's panel manager and the life of a panel: show, hide, get, the
// pop-ins, the drop-out on game time and the safe-area inset.
#include <gtest/gtest.h>

#include <cmath>

#include "ShellTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "shell/ButtonAnime.h"
#include "shell/GamePanel.h"
#include "shell/PausePanel.h"

namespace {

using shelltest::ShellFixture;

// Counts its Init calls; the template lists two pop-in buttons.
class ProbePanel : public BasePanel {
public:
    // Expected to reach 1 and stay there however often the same instance is shown; a new instance
    // counts from 0 again.
    int inits = 0;
    void Init() override { ++inits; }
};
SW_REGISTER_COMPONENT_WITH_BASE(ProbePanel, BasePanel);

// A pop-in requested with nothing listed.
class BarePanel : public BasePanel {
public:
    void Init() override {}
};
SW_REGISTER_COMPONENT_WITH_BASE(BarePanel, BasePanel);

// No template carries it.
class MissingPanel : public BasePanel {
public:
    void Init() override {}
};
SW_REGISTER_COMPONENT_WITH_BASE(MissingPanel, BasePanel);

struct Panels : ShellFixture {
    float Alpha(BasePanel* p) { return p->panelCanvasGroup->alpha; }
    // The show and hide animations move and scale this inner frame and not the panel's own node,
    // so scale and position are read here.
    engine::Node& Form(BasePanel* p) { return p->formTransForm->GetNode(); }
    // Both must hold: the instance is destroyed and the manager no longer lists it.
    bool Gone(const engine::Handle<ProbePanel>& p) { return !p && !ui().Live("ProbePanel"); }
};

TEST_F(Panels, ShowMakesOneInstanceUnderTheCanvasAndAgainBringsItToTheFront) {
    ProbePanel* a = ui().ShowPanel<ProbePanel>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetNode().Parent(), ui().Canvas());
    EXPECT_TRUE(ui().Canvas()->KeptAcrossLoads());
    EXPECT_EQ(a->inits, 0);  // Init waits for the panel's first frame
    // The visibility groups were found or added at creation.
    ASSERT_TRUE(a->canvasGroup);
    EXPECT_EQ(&a->canvasGroup->GetNode(), &Form(a));
    Frames(30);
    EXPECT_EQ(a->inits, 1);
    EXPECT_FLOAT_EQ(Alpha(a), 1.0f);
    EXPECT_NEAR(Form(a).transform.LocalScale().x, 1.0f, 1e-4f);

    // Puts another panel in front first. Otherwise the probe would already be the last child and
    // the check below would prove nothing.
    ASSERT_NE(ui().ShowPanel<BarePanel>(), nullptr);
    EXPECT_EQ(ui().ShowPanel<ProbePanel>(), a);
    EXPECT_EQ(a->GetNode().SiblingIndex(), static_cast<int>(ui().Canvas()->ChildCount()) - 1);
    EXPECT_FLOAT_EQ(Alpha(a), 0.0f);  // the show animation starts over
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(a), 1.0f);
    EXPECT_EQ(a->inits, 1);
}

TEST_F(Panels, HideDropsOutThenDestroysAndTheNextShowIsFresh) {
    // A handle turns empty when its panel is destroyed, where a plain pointer would be left
    // dangling.
    engine::Handle<ProbePanel> a = ui().ShowPanel<ProbePanel>();
    Frames(30);
    ui().HidePanel<ProbePanel>();
    Frame();
    EXPECT_TRUE(a);
    EXPECT_LT(Form(a.Get()).transform.LocalPosition().y, 0.0f);  // falling
    ASSERT_TRUE(FramesUntil([&] { return Gone(a); }));
    EXPECT_TRUE(log.Has("删除面板"));
    ui().HidePanel<ProbePanel>();  // nothing live: nothing happens
    ProbePanel* b = ui().ShowPanel<ProbePanel>();
    Frame();
    // The new instance could sit at the old address, so the counter is what tells them apart: 1
    // for a fresh panel, 2 for a reused one.
    EXPECT_EQ(b->inits, 1);
}

// A panel at rest: on screen, opaque, taking input, its frame in place.
::testing::AssertionResult AtRest(BasePanel* p) {
    if (!p) return ::testing::AssertionFailure() << "gone";
    const engine::Node& form = p->formTransForm->GetNode();
    if (!p->GetNode().ActiveInHierarchy()) return ::testing::AssertionFailure() << "inactive";
    if (p->panelCanvasGroup->alpha < 0.999f || p->canvasGroup->alpha < 0.999f)
        return ::testing::AssertionFailure() << "alpha " << p->panelCanvasGroup->alpha;
    if (!p->panelCanvasGroup->blocksRaycasts) return ::testing::AssertionFailure() << "lets taps through";
    if (std::abs(form.transform.LocalPosition().y) > 1e-3f ||
        std::abs(form.transform.LocalScale().x - 1.0f) > 1e-3f)
        return ::testing::AssertionFailure() << "frame at y " << form.transform.LocalPosition().y
                                             << ", scale " << form.transform.LocalScale().x;
    return ::testing::AssertionSuccess();
}

// Shown again while it drops out, at every point of the drop-out, on either clock: the show
// wins, and the cancelled hide neither deactivates nor destroys the panel later.
TEST_F(Panels, ShowDuringAPendingHideCancelsItAndTheFrameComesBack) {
    struct Case {
        float timeScale;  // while the panel drops out and comes back
        int framesIntoHide;
    };
    for (const Case c : {Case{1.0f, 3}, Case{1.0f, 25}, Case{0.0f, 3}, Case{0.0f, 40}}) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", frame " << c.framesIntoHide);
        engine::Handle<ProbePanel> a = ui().ShowPanel<ProbePanel>();
        Frames(30);
        engine.time.SetTimeScale(c.timeScale);
        ui().HidePanel<ProbePanel>();
        Frames(c.framesIntoHide);
        EXPECT_EQ(ui().ShowPanel<ProbePanel>(), a.Get());
        engine.time.SetTimeScale(1.0f);  // the old fade would have ended within these frames
        Frames(90);
        ASSERT_TRUE(a);
        EXPECT_TRUE(AtRest(a.Get()));
        EXPECT_EQ(ui().Live("ProbePanel"), a.Get());
        EXPECT_FALSE(log.Has("删除面板"));
        // A later hide still ends it.
        ui().HidePanel<ProbePanel>();
        ASSERT_TRUE(FramesUntil([&] { return Gone(a); }));
        log.lines.clear();
    }
}

// A show that only activates its node (the start and loading screens, the overlay) still
// undoes the cancelled drop-out.
TEST_F(Panels, AShowWithoutPopInStillComesBackWhole) {
    engine::Handle<GamePanel> a = ui().ShowPanel<GamePanel>();
    Frames(5);
    engine.time.SetTimeScale(0.0f);
    ui().HidePanel<GamePanel>();
    Frames(10);
    EXPECT_EQ(ui().ShowPanel<GamePanel>(), a.Get());
    engine.time.SetTimeScale(1.0f);
    Frames(60);
    EXPECT_TRUE(AtRest(a.Get()));
}

// Pause, Resume and Pause again within the resume's drop-out: the game stays paused under a
// whole pause window, and its Resume still lets the game go on.
TEST_F(Panels, PauseResumePauseInQuickSuccessionLeavesAWorkingPauseWindow) {
    engine.time.SetTimeScale(1.0f);
    engine::Handle<PausePanel> pause = ui().ShowPanel<PausePanel>();
    Frames(30);
    ui().HidePanel<PausePanel>();  // Resume
    Frames(3);
    ASSERT_EQ(ui().ShowPanel<PausePanel>(), pause.Get());
    Frames(120);
    EXPECT_EQ(engine.time.TimeScale(), 0.0f);
    EXPECT_TRUE(AtRest(pause.Get()));
    ASSERT_TRUE(pause->resumeBtn);
    pause->resumeBtn->onClick.Invoke();
    EXPECT_EQ(engine.time.TimeScale(), 1.0f);
    EXPECT_TRUE(FramesUntil([&] { return !pause && !ui().Live("PausePanel"); }));
}

// A hide on real time ends while the game stands still: the road to the next scene waits on it.
TEST_F(Panels, AHideOnRealTimeEndsAtTimeScaleZero) {
    engine::Handle<ProbePanel> a = ui().ShowPanel<ProbePanel>();
    engine::Handle<BarePanel> b = ui().ShowPanel<BarePanel>();
    Frames(30);
    engine.time.SetTimeScale(0.0f);
    ui().HideAll(UIManagerQ::HideClock::Real);
    ASSERT_TRUE(FramesUntil([&] { return Gone(a) && !b && !ui().Live("BarePanel"); }));
    // The clock was for that hide alone: the next one waits on game time again.
    ui().ShowPanel<ProbePanel>();
    Frames(30);
    ui().HidePanel<ProbePanel>();
    Frames(120);
    EXPECT_NE(ui().Live("ProbePanel"), nullptr);
}

TEST_F(Panels, HideWhilePausedFallsAtOnceButIsDestroyedOnlyWhenTimeRuns) {
    engine::Handle<ProbePanel> a = ui().ShowPanel<ProbePanel>();
    Frames(30);
    engine.time.SetTimeScale(0.0f);
    ui().HidePanel<ProbePanel>();
    // The fall keeps running at time scale 0; the fade and the destruction do not.
    ASSERT_TRUE(FramesUntil([&] { return Form(a.Get()).transform.LocalPosition().y < -1099.0f; }));
    // Two seconds of frames change nothing more: the panel stays alive, active and fully opaque
    // until game time moves.
    Frames(120);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(a.Get()), 1.0f);
    // Still there, but it lets the screen below take the touches.
    EXPECT_FALSE(engine::ui::GroupStateOf(a->GetNode()).blocksRaycasts);
    engine.time.SetTimeScale(1.0f);
    ASSERT_TRUE(FramesUntil([&] { return Gone(a); }));
}

TEST_F(Panels, GetMakesAHiddenRegisteredPanelThatStartsWhenActivated) {
    ProbePanel* a = ui().GetPanel<ProbePanel>();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->GetNode().ActiveSelf());
    Frames(3);
    // An inactive node has no first frame, so Init waits until ShowPanel activates the panel.
    EXPECT_EQ(a->inits, 0);
    EXPECT_EQ(ui().GetPanel<ProbePanel>(), a);
    EXPECT_EQ(ui().ShowPanel<ProbePanel>(), a);
    Frame();
    EXPECT_EQ(a->inits, 1);
}

TEST_F(Panels, AMissingTemplateIsLoggedWithItsPathAndGivesNothing) {
    EXPECT_EQ(ui().ShowPanel<MissingPanel>(), nullptr);
    EXPECT_EQ(ui().GetPanel<MissingPanel>(), nullptr);
    // Hiding a panel that could never be made must do nothing.
    ui().HidePanel<MissingPanel>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UI/MissingPanel"));
    EXPECT_EQ(ui().Live("MissingPanel"), nullptr);
}

TEST_F(Panels, ButtonsPopInAndThenPulseOnlyWhenListedAndAsked) {
    ProbePanel* a = ui().ShowPanel<ProbePanel>();
    engine::Node* button = a->buttons[0].Get();
    Frame();
    EXPECT_LT(button->transform.LocalScale().x, 0.5f);
    // The pulse component is added when the pop-in is over, so its presence marks the end of the
    // pop-in.
    ASSERT_TRUE(FramesUntil([&] { return button->GetComponent<ButtonAnime>() != nullptr; }));
    EXPECT_NE(a->buttons[1]->GetComponent<ButtonAnime>(), nullptr);

    // Asked for, nothing listed: no pop-in, no pulse anywhere.
    BarePanel* bare = ui().ShowPanel<BarePanel>();
    Frames(60);
    EXPECT_TRUE(bare->GetNode().GetComponentsInChildren<ButtonAnime>().empty());

    // Listed, not asked for.
    ui().HidePanel<ProbePanel>();
    // The first instance has to be gone, or GetPanel would return it with its pulses already
    // running.
    ASSERT_TRUE(FramesUntil([&] { return !ui().Live("ProbePanel"); }));
    ProbePanel* b = ui().GetPanel<ProbePanel>();
    // Must be cleared before the panel's first frame starts the pop-in. That is why the panel is
    // made hidden with GetPanel and shown afterwards.
    b->OpenButtnAnime = false;
    ui().ShowPanel<ProbePanel>();
    Frames(60);
    EXPECT_FLOAT_EQ(b->buttons[0]->transform.LocalScale().x, 1.0f);
    EXPECT_EQ(b->buttons[0]->GetComponent<ButtonAnime>(), nullptr);
}

TEST_F(Panels, ButtonPopInRunsWhilePaused) {
    // Game time stands still, so only a pop-in on real time can reach its end.
    engine.time.SetTimeScale(0.0f);
    ProbePanel* a = ui().ShowPanel<ProbePanel>();
    ASSERT_TRUE(FramesUntil([&] { return a->buttons[0]->GetComponent<ButtonAnime>() != nullptr; }));
}

TEST_F(Panels, TheSafeSizeInsetsTheFrameFromLeftAndRight) {
    ProbePanel* a = ui().ShowPanel<ProbePanel>();
    const float fullWidth = a->formTransForm->Size().x;
    EXPECT_FLOAT_EQ(fullWidth, 1280.0f);
    // The inset is taken from both sides: 1280 - 2 * 40 leaves 1200.
    AnswerChannel(R"({"safeSize": 40})");
    EXPECT_EQ(a->width, 40);
    EXPECT_EQ(a->formTransForm->OffsetMin(), glm::vec2(40, 0));
    EXPECT_EQ(a->formTransForm->OffsetMax(), glm::vec2(-40, 0));
    EXPECT_FLOAT_EQ(a->formTransForm->Size().x, fullWidth - 80);

    ui().HidePanel<ProbePanel>();
    ASSERT_TRUE(FramesUntil([&] { return !ui().Live("ProbePanel"); }));
    ProbePanel* b = ui().ShowPanel<ProbePanel>();
    AnswerChannel(R"({"safeSize": 0})");
    // Full width again: the inset of the earlier instance isn't carried over to the new one.
    EXPECT_FLOAT_EQ(b->formTransForm->Size().x, fullWidth);
}

// A notch wider than the channel's inset on the left, a home bar below: the frame keeps out of
// both, and the game's own safe area takes the channel's inset for the HUD.
TEST_F(Panels, TheFrameAlsoKeepsOutOfThePlatformsCutouts) {
    const engine::Rect2D platform{90, 0, 1150, 696};
    engine::ui::SafeArea::Set(platform);
    ProbePanel* a = ui().ShowPanel<ProbePanel>();
    AnswerChannel(R"({"safeSize": 40})");
    EXPECT_EQ(a->formTransForm->OffsetMin(), glm::vec2(90, 24));
    EXPECT_EQ(a->formTransForm->OffsetMax(), glm::vec2(-40, 0));
    EXPECT_EQ(engine::ui::SafeArea::Get(), platform);
    engine::ui::SafeArea::Set(std::nullopt);
    EXPECT_EQ(engine::ui::SafeArea::Get(), (engine::Rect2D{40, 0, 1200, 720}));
    engine::ui::SafeArea::SetSideInset(0.0f);
}

TEST_F(Panels, AnAnswerAfterThePanelWentIsHarmless) {
    engine::Handle<ProbePanel> a = ui().ShowPanel<ProbePanel>();
    // Destroyed directly and not through HidePanel, while the question for the safe size is still
    // unanswered. The answer below then finds no panel to inset.
    engine.world.Destroy(&a->GetNode());
    Frame();
    AnswerChannel(R"({"safeSize": 40})");
    EXPECT_FALSE(a);
}

}  // namespace
