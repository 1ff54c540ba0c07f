// Which element a pointer lands on: draw order, visibility groups, hidden
// nodes, raycast targets and masks.
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UITestSupport.h"

namespace uitest {
namespace {

// Checks which element receives a pointer, either by counting button clicks or by asking the UI
// directly with Raycast. The click tests subscribe counters to buttons, then send pointer events
// and run frames so that the UI handles them. Canvas offsets count from the screen centre (640,
// 360), so a button at {300, 0} is hit at (940, 360). A counter is captured by address when it
// starts watching, so it must stay in place and outlive the clicks it counts.
struct Clicks {
    int count = 0;
    void Watch(Button* b) {
        b->fadeDuration = 0.0f;
        b->onClick.Subscribe([this] { ++count; });
    }
};

// The image comes first because it is the graphic a raycast finds; the button sits on the same
// node and reacts to what hits it.
Button* MakeButton(Engine& engine, Node* parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    Image* image = MakeImage(engine, parent, name, at, size);
    return image->GetNode().AddComponent<Button>();
}

// A button under a panel that covers it; the panel has a group, an image and
// a button of its own at the same spot.
struct Stack {
    Node* canvas;
    Button* below;
    Node* panel;
    CanvasGroup* group;
    Image* panelImage;
    Button* onPanel;
};

// Creation order sets the layers: the panel comes after Below and so lies over it, and OnPanel is
// the panel's child and so lies over the panel's image. All three cover the centre.
Stack MakeStack(Engine& engine) {
    Stack s;
    s.canvas = MakeCanvas(engine);
    s.below = MakeButton(engine, s.canvas, "Below", {0, 0}, {200, 100});
    s.panel = MakeRect(engine, s.canvas, "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    s.group = s.panel->AddComponent<CanvasGroup>();
    s.panelImage = s.panel->AddComponent<Image>();
    s.onPanel = MakeButton(engine, s.panel, "OnPanel", {0, 0}, {100, 50});
    return s;
}

struct GroupCase {
    const char* name;
    // Runs once the stack is built and watched but before the tap, so it alone makes the cases
    // differ.
    std::function<void(Stack&)> change;
    int belowClicks;
    int panelClicks;
};

class GroupHitTest : public UIFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupHitTest, ClickAtTheCentre) {
    Stack s = MakeStack(engine);
    Clicks below, onPanel;
    below.Watch(s.below);
    onPanel.Watch(s.onPanel);
    GetParam().change(s);
    Tap({640, 360});
    EXPECT_EQ(below.count, GetParam().belowClicks);
    EXPECT_EQ(onPanel.count, GetParam().panelClicks);
}

// The two numbers are clicks on the lower button and on the panel's button. 0 and 0 means that
// something on the panel took the pointer without a click, as when its button is hidden and the
// bare image still blocks.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupHitTest,
    ::testing::Values(
        GroupCase{"TopmostButtonTakesIt", [](Stack&) {}, 0, 1},
        GroupCase{"GroupNotBlockingLetsItThrough", [](Stack& s) { s.group->blocksRaycasts = false; }, 1, 0},
        // Not interactable: the panel's button ignores the click and still blocks it.
        GroupCase{"GroupNotInteractableStopsTheButton", [](Stack& s) { s.group->interactable = false; }, 0,
                  0},
        GroupCase{"ButtonNotInteractable", [](Stack& s) { s.onPanel->interactable = false; }, 0, 0},
        GroupCase{"TransparentGroupStillBlocks", [](Stack& s) { s.group->alpha = 0.0f; }, 0, 1},
        GroupCase{"HiddenPanel", [](Stack& s) { s.panel->SetActive(false); }, 1, 0},
        GroupCase{"HiddenButtonLeavesThePanelImage", [](Stack& s) { s.onPanel->GetNode().SetActive(false); },
                  0, 0},
        GroupCase{"PanelImageNoRaycastTarget",
                  [](Stack& s) {
                      // Both steps are needed: with either graphic left as a target, the panel
                      // would still stop the click.
                      s.panelImage->raycastTarget = false;
                      s.onPanel->GetNode().SetActive(false);
                  },
                  1, 0},
        GroupCase{"DisabledImageTakesNothing",
                  [](Stack& s) {
                      // OnPanel's button stays enabled, but with its image off there is nothing
                      // for the pointer to hit, so the click falls through to Below.
                      s.panelImage->SetEnabled(false);
                      s.onPanel->GetComponent<Image>()->SetEnabled(false);
                  },
                  1, 0},
        // A nested group that ignores its parents blocks again.
        GroupCase{"IgnoreParentGroups",
                  [](Stack& s) {
                      // The outer group alone would let the click through to Below. The nested
                      // group doesn't inherit that, so OnPanel takes it again.
                      s.group->blocksRaycasts = false;
                      auto* own = s.onPanel->GetNode().AddComponent<CanvasGroup>();
                      own->ignoreParentGroups = true;
                  },
                  0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIFixture, LaterSiblingsAndHigherSortingOrdersAreOnTop) {
    // Created before the back canvas but given the higher order, so creation order can't explain
    // the result.
    Node* front = MakeCanvas(engine, "Front", 5);
    Node* back = MakeCanvas(engine, "Back", 0);
    Button* first = MakeButton(engine, back, "First", {0, 0}, {100, 100});
    Button* second = MakeButton(engine, back, "Second", {0, 0}, {100, 100});
    Button* overlay = MakeButton(engine, front, "Overlay", {300, 0}, {100, 100});
    // Same place as Overlay but on the lower canvas; it is there to lose the raycast at (940,
    // 360).
    MakeButton(engine, back, "UnderOverlay", {300, 0}, {100, 100});

    EXPECT_EQ(ui->Raycast({640, 360}), second->GetComponent<Graphic>());
    EXPECT_EQ(ui->Raycast({940, 360}), overlay->GetComponent<Graphic>());

    // First siblings draw underneath, so Second drops below First, and the next raycast sees it
    // without a frame in between.
    second->GetNode().SetAsFirstSibling();
    EXPECT_EQ(ui->Raycast({640, 360}), first->GetComponent<Graphic>());
    // No button covers this point, and a bare canvas is not a hit.
    EXPECT_EQ(ui->Raycast({100, 100}), nullptr);
}

TEST_F(UIFixture, MasksClipHitsToTheirRect) {
    Node* canvas = MakeCanvas(engine);
    Node* view = MakeRect(engine, canvas, "View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    view->AddComponent<RectMask>();
    // Half inside the view, half outside to the right.
    Button* item = MakeButton(engine, view, "Item", {100, 0}, {100, 50});
    // The view spans x 540..740 and the item x 690..790, so this is the item's left edge, which
    // counts as inside.
    EXPECT_EQ(ui->Raycast({690, 360}), item->GetComponent<Graphic>());
    EXPECT_EQ(ui->Raycast({760, 360}), nullptr);

    // The point at 760 was inside the item all along; only the mask kept it from being hit.
    view->GetComponent<RectMask>()->SetEnabled(false);
    EXPECT_EQ(ui->Raycast({760, 360}), item->GetComponent<Graphic>());
}

TEST_F(UIFixture, ClickNeedsPressAndReleaseOnTheSameButton) {
    Node* canvas = MakeCanvas(engine);
    Clicks a, b;
    a.Watch(MakeButton(engine, canvas, "A", {-200, 0}, {100, 100}));
    b.Watch(MakeButton(engine, canvas, "B", {200, 0}, {100, 100}));
    // The frames between the steps let the UI see press, move and release separately: down on A,
    // then up on B.
    pointers.Press({440, 360});
    Frame();
    pointers.MoveTo({840, 360});
    Frame();
    pointers.Release();
    Frame();
    // Counts only grow, so a sum of zero proves that neither button clicked.
    EXPECT_EQ(a.count + b.count, 0);

    // Down and up within one frame still clicks.
    pointers.Press({840, 360});
    // No frame runs between press and release, so the UI must handle both from one frame and not
    // just look at the final pointer state.
    pointers.Release();
    Frame();
    EXPECT_EQ(b.count, 1);
}

}  // namespace
}  // namespace uitest
