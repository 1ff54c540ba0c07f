// Tween helpers: fades of groups and colours, and the counter text.
#include <memory>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UITestSupport.h"

namespace uitest {
namespace {

using engine::ui::Text;

// Adds tweens to the UI engine. Frame steps 1/60 s, so a tween of 0.5 s needs about 30 frames; the
// tests run some more to get past the end.
struct TweenHelpersTest : UIFixture {
    Node* canvas = nullptr;
    void SetUp() override {
        UIFixture::SetUp();
        engine.AddSystem(std::make_unique<TweenSystem>());
        canvas = MakeCanvas(engine);
    }
};

TEST_F(TweenHelpersTest, FadesReachTheirEndAndKeepTheColour) {
    auto* group = canvas->AddComponent<CanvasGroup>();
    Image* image = MakeImage(engine, canvas, "Img", {0, 0}, {10, 10}, {0.2f, 0.4f, 0.6f, 1.0f});
    // The group's fade runs on unscaled time and the image's on the default, so a time scale of 0
    // tells them apart.
    UITweens::Fade(*group, 0.0f, 0.5f).SetUpdate(UpdateType::Unscaled);
    UITweens::Fade(*image, 0.25f, 0.5f);
    engine.time.SetTimeScale(0.0f);
    Frame(40);
    EXPECT_EQ(group->alpha, 0.0f);    // real time runs on in a pause
    EXPECT_EQ(image->color.w, 1.0f);  // game time does not
    engine.time.SetTimeScale(1.0f);
    Frame(40);
    // Exact equality: the fade must land on its end value and leave red, green and blue untouched.
    EXPECT_EQ(image->color, glm::vec4(0.2f, 0.4f, 0.6f, 0.25f));

    UITweens::Color(*image, {1, 0, 0, 1}, 0.2f);
    Frame(20);
    EXPECT_EQ(image->color, glm::vec4(1, 0, 0, 1));
}

TEST_F(TweenHelpersTest, CounterShowsWholeNumbersWithoutSeparators) {
    Node* n = MakeRect(engine, canvas, "Time", {0, 0}, {0, 0}, {0, 0}, {100, 30});
    auto* text = n->AddComponent<Text>();
    // Start and end are equal, so the text must be written even though the number does not change.
    UITweens::Counter(*text, 19, 19, 1.0f);
    Frame();
    EXPECT_EQ(text->text, "19");
    Frame(60);  // let it end: it would write over the next counter
    UITweens::Counter(*text, 0, 12000, 0.5f).SetEase(Ease::Linear);
    // 15 frames are 0.25 s, half of the tween, so about 6000 is due; the wide bounds allow for a
    // few frames either way. With a separator, stoi would stop early and read "6,000" as 6.
    Frame(15);
    const int halfWay = std::stoi(text->text);
    EXPECT_GT(halfWay, 4000);
    EXPECT_LT(halfWay, 8000);
    Frame(30);
    EXPECT_EQ(text->text, "12000");

    // A counter of a destroyed text stops quietly.
    UITweens::Counter(*text, 0, 5, 1.0f);
    engine.world.Destroy(n);
    Frame(5);
}

TEST_F(TweenHelpersTest, SliderValueTweenRaisesItsChanges) {
    Image* bar = MakeImage(engine, canvas, "Bar", {0, 0}, {200, 20});
    auto* slider = bar->GetNode().AddComponent<Slider>();
    int changes = 0;
    slider->onValueChanged.Subscribe([&](float) { ++changes; });
    UITweens::Value(*slider, 0.6f, 0.2f);
    Frame(20);
    EXPECT_FLOAT_EQ(slider->Value(), 0.6f);
    // The tween lasts about 12 frames, so more than 3 events show that the steps in between are
    // reported, not just the end.
    EXPECT_GT(changes, 3);
}

}  // namespace
}  // namespace uitest
