// A steady UI allocates nothing per frame: pointer handling, layout and the
// draw lists keep their buffers, and texts are laid out only when they change.
// Allocations are counted by replacing the global operator new for this test
// binary; only the main thread's count while the test asks for it matters.
#include <cstdlib>
#include <new>

#include "engine/text/TextEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace uitest {
namespace {

using engine::ui::Text;

TEST_F(DrawFixture, SteadyFramesAllocateNothing) {
    Node* canvas = Canvas1to1();
    Node* panel = MakeRect(engine, canvas, "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->AddComponent<CanvasGroup>()->alpha = 0.8f;
    Image* button = MakeImage(engine, panel, "Button", {-50, 20}, {60, 30}, {0, 0.5f, 1, 1});
    button->shape = ImageShape::RoundedRectangle;
    button->GetNode().AddComponent<Button>();
    Node* label = MakeRect(engine, &button->GetNode(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* text = label->AddComponent<Text>();
    text->text = "开始 Go";
    text->fontSize = 14;
    Image* bar = MakeImage(engine, panel, "Bar", {40, 20}, {80, 10});
    bar->GetNode().AddComponent<Slider>()->SetValue(0.3f);
    Image* fill = MakeImage(engine, panel, "Cooldown", {40, -20}, {30, 30}, {1, 0, 0, 1});
    fill->type = ImageType::Filled;
    fill->fillAmount = 0.6f;
    Image* view = MakeImage(engine, panel, "View", {-50, -30}, {60, 40});
    MakeImage(engine, &view->GetNode(), "Content", {0, 0}, {60, 120});
    view->GetNode().AddComponent<ScrollRect>()->content =
        view->GetNode().Child(0)->GetComponent<RectTransform>();
    // A hovering mouse keeps the pointer path busy every frame.
    ui->SetPointerSource([](PointerFrame& f) {
        f.pointers.resize(1);
        f.pointers[0] = PointerSample{};
        f.pointers[0].position = {50, 40};
    });

    for (int i = 0; i < 5; ++i)
        Frame();
    testsupport::AllocationScope scope;
    for (int i = 0; i < 10; ++i)
        engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(scope.Count(), 0);
    EXPECT_EQ(text->LayoutCount(), 1u);
}

}  // namespace
}  // namespace uitest
