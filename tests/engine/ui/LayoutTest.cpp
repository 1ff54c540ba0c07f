// Layout: anchors, pivots and offsets inside the scaler's canvas at several
// screen shapes, and the bond between anchored position and the node's
// transform.
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Instantiate.h"
#include "engine/ui/SafeArea.h"
#include "tests/engine/ui/UITestSupport.h"

namespace uitest {
namespace {

// Checks a node's on-screen rectangle, with x and y as its top-left corner in pixels and y growing
// downwards. ASSERT_TRUE leaves just this helper when the node has no rectangle, so the calling
// test goes on to its next check; the streamed node name tells which element failed.
void ExpectRect(const Node* node, float x, float y, float w, float h) {
    auto r = ScreenRectOf(*node);
    ASSERT_TRUE(r.has_value()) << node->Name();
    const float tolerance = 0.02f;
    EXPECT_NEAR(r->x, x, tolerance) << node->Name();
    EXPECT_NEAR(r->y, y, tolerance) << node->Name();
    EXPECT_NEAR(r->width, w, tolerance) << node->Name();
    EXPECT_NEAR(r->height, h, tolerance) << node->Name();
}

// A HUD-like tree made from template JSON: a stretched panel inset by
// offsets, a corner button, a bottom bar, and a child anchored to the panel.
const char* HudJson = R"({
  "name": "HUD",
  "components": [{"type": "Canvas"},
                 {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
  "children": [
    {"name": "Panel",
     "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                     "offsetMin": [20, 10], "offsetMax": [-20, -10]}],
     "children": [
       {"name": "Badge",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                        "pivot": [0, 0.5], "anchoredPosition": [5, 0], "sizeDelta": [50, 50]}]}]},
    {"name": "Pause",
     "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                     "anchoredPosition": [-10, -10], "sizeDelta": [100, 50]},
                    {"type": "Image"}, {"type": "Button"}]},
    {"name": "Bar",
     "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                     "pivot": [0.5, 0], "anchoredPosition": [0, 30], "sizeDelta": [200, 40]}]}
  ]
})";

struct ScreenCase {
    int width;
    int height;
};

class LayoutAtScreenSize : public ::testing::TestWithParam<ScreenCase> {};

// Builds the HUD once per screen size and compares each element with its template numbers times
// the scale. No UISystem is added and no frame is run, so the rectangles have to be right straight
// after instantiation.
TEST_P(LayoutAtScreenSize, StretchedAndAnchoredElementsFollowTheScaler) {
    const ScreenCase c = GetParam();
    // Declared before the engine, so the size is set before a canvas exists and reset after the
    // engine is gone.
    ScreenGuard screen({c.width, c.height});
    Engine engine;
    Node* hud =
        InstantiateJson(engine.world, engine.resources, nlohmann::json::parse(HudJson), "hud", nullptr);
    ASSERT_NE(hud, nullptr);

    // At 720 x 1280 the ratios are 0.5625 and 1.7778, whose product is 1, so the scale is 1
    // although neither side matches the reference. At 800 x 600 it is sqrt(0.625 * 0.8333), about
    // 0.722.
    const float W = static_cast<float>(c.width), H = static_cast<float>(c.height);
    // Half way (in log terms) between following the width and the height.
    const float s = std::sqrt((W / 1280.0f) * (H / 720.0f));
    EXPECT_NEAR(hud->GetComponent<Canvas>()->ScaleFactor(), s, 1e-4f);

    ExpectRect(hud, 0, 0, W, H);
    // The offsets take 20 units off the left and right and 10 off the top and bottom, hence 40 and
    // 20 less in size.
    ExpectRect(hud->Find("Panel"), 20 * s, 10 * s, W - 40 * s, H - 20 * s);
    // The pivot is the upper-right corner, 10 units in from both edges, so the left edge lies at
    // 10 + 100 = 110 units from the right.
    ExpectRect(hud->Find("Pause"), W - 110 * s, 10 * s, 100 * s, 50 * s);
    // The bottom edge sits 30 units above the screen's bottom; with a height of 40 the top edge is
    // 70 above it, and y counts from the top.
    ExpectRect(hud->Find("Bar"), W / 2 - 100 * s, H - 70 * s, 200 * s, 40 * s);
    // Badge hangs on the panel's left edge, not the screen's: 20 of panel inset plus its own 5
    // gives 25. The panel's equal top and bottom insets keep its middle at H / 2.
    ExpectRect(hud->Find("Panel/Badge"), 25 * s, H / 2 - 25 * s, 50 * s, 50 * s);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutAtScreenSize,
                         ::testing::Values(ScreenCase{1280, 720}, ScreenCase{720, 1280},
                                           ScreenCase{2400, 1080}, ScreenCase{800, 600}),
                         [](const auto& info) {
                             // GoogleTest takes letters, digits and underscores in these names, so
                             // an "x" joins the numbers, as in 1280x720.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(ScalerTest, MatchChoosesWidthHeightOrTheLogBlend) {
    CanvasScaler scaler;
    scaler.referenceResolution = {1280, 720};
    scaler.matchWidthOrHeight = 0.0f;
    // Match 0 follows the width alone: 720 / 1280 = 0.5625.
    EXPECT_NEAR(scaler.ScaleFor({720, 1280}), 0.5625f, 1e-5f);
    scaler.matchWidthOrHeight = 1.0f;
    EXPECT_NEAR(scaler.ScaleFor({720, 1280}), 1280.0f / 720.0f, 1e-5f);
    scaler.matchWidthOrHeight = 0.5f;
    // The width ratio is 2 and the height ratio 1. The log blend gives sqrt(2), about 1.414, where
    // a plain average would give 1.5.
    EXPECT_NEAR(scaler.ScaleFor({2560, 720}), std::sqrt(2.0f), 1e-5f);
    scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2.0f;
    // In this mode the reference resolution and the match, both still set from above, have no
    // influence.
    EXPECT_EQ(scaler.ScaleFor({720, 1280}), 2.0f);
}

// Expand keeps the whole reference layout on screen: the height's factor on wide screens, the
// width's on narrow ones; Shrink the other way round.
TEST(ScalerTest, ExpandFitsTheReferenceLayoutOnEveryShapeAndShrinkFillsIt) {
    struct Case {
        glm::vec2 screen;
        float expand, shrink;
    };
    CanvasScaler scaler;
    scaler.referenceResolution = {1280, 720};
    scaler.matchWidthOrHeight = 1.0f;  // ignored by both
    for (const Case& c : {Case{{1280, 720}, 1.0f, 1.0f}, Case{{1024, 768}, 0.8f, 768.0f / 720.0f},
                          Case{{2400, 1080}, 1.5f, 2400.0f / 1280.0f}, Case{{960, 720}, 0.75f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        scaler.screenMatchMode = ScreenMatchMode::Expand;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.expand, 1e-5f);
        scaler.screenMatchMode = ScreenMatchMode::Shrink;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.shrink, 1e-5f);
    }
}

// Canvas tests in which one UI unit is one pixel at any screen size. Without the constant pixel
// mode, the 1280-wide reference of MakeCanvas would scale a 1600-wide screen by 1.25 and the plain
// numbers below would not hold.
struct AnchoredPositionTest : UIFixture {
    Node* canvas = nullptr;
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas(engine);
        canvas->GetComponent<CanvasScaler>()->uiScaleMode = ScaleMode::ConstantPixelSize;
    }
};

TEST_F(AnchoredPositionTest, LocalPositionIsThePivotFromTheParentsPivotAndFollowsResizes) {
    Node* n = MakeRect(engine, canvas, "Corner", {1, 1}, {1, 1}, {-50, -50}, {40, 40});
    auto* rt = n->GetComponent<RectTransform>();
    // The canvas pivot is the screen centre; the anchor is its upper-right corner.
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(-50, -50));
    // From the centre of a 1280 x 720 screen the corner is at (640, 360); 50 less on both axes
    // gives (590, 310).
    EXPECT_EQ(glm::vec2(n->transform.LocalPosition()), glm::vec2(590, 310));
    // Screen canvases keep world space in pixels, y up from the lower-left.
    EXPECT_EQ(glm::vec2(n->transform.Position()), glm::vec2(1230, 670));

    // The corner is now (800, 450) from the centre, so the local position changes while the
    // anchored one stays. The pivot ends 50 pixels from the right and top edges, and half the size
    // of 40 puts the rectangle at 1600 - 50 - 20 = 1530 and 50 - 20 = 30.
    Screen::SetSize({1600, 900});
    Frame();
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(-50, -50));
    EXPECT_EQ(glm::vec2(n->transform.LocalPosition()), glm::vec2(750, 400));
    ExpectRect(n, 1530, 30, 40, 40);
}

TEST_F(AnchoredPositionTest, MovingTheTransformMovesTheAnchoredPosition) {
    Node* panel = MakeRect(engine, canvas, "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* rt = panel->GetComponent<RectTransform>();
    Frame();
    // A hide animation drops the panel below the screen.
    panel->transform.SetLocalPosition({0, -1100, 0});
    // With anchors over the whole parent and both pivots central, the anchored and local positions
    // are the same numbers. No frame runs between the move and this read, so the change must show
    // at once.
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(0, -1100));
    auto r = ScreenRectOf(*panel);
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->y, 1100.0f);

    // The moved position is kept through a resize.
    Screen::SetSize({1000, 500});
    Frame();
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(0, -1100));
    EXPECT_EQ(glm::vec2(panel->transform.LocalPosition()), glm::vec2(0, -1100));

    // Scale and rotation act about the pivot.
    rt->SetAnchoredPosition({0, 0});
    panel->transform.SetLocalScale(glm::vec3(0.5f));
    // Half of 1000 x 500 about the centre leaves 250 pixels free on either side and 125 above and
    // below.
    ExpectRect(panel, 250, 125, 500, 250);
}

// Left and Right are full-height columns 200 wide with centres at x = 100 and x = 1180, so moving
// between them shifts an element by 1080.
TEST_F(AnchoredPositionTest, ReparentingKeepsWorldOrAnchoredPositionAsAsked) {
    Node* left = MakeRect(engine, canvas, "Left", {0, 0}, {0, 1}, {100, 0}, {200, 0});
    Node* right = MakeRect(engine, canvas, "Right", {1, 0}, {1, 1}, {-100, 0}, {200, 0});
    Node* item = MakeRect(engine, left, "Item", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {30, 30});
    auto* rt = item->GetComponent<RectTransform>();
    const glm::vec2 before = CenterOf(item);

    // True keeps the place on screen. The item's centre is at x = 110, which is 110 - 1180 = -1070
    // from Right's centre, the 10 - 1080 expected below.
    item->SetParent(right, true);
    EXPECT_EQ(CenterOf(item), before);
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(10 - 1080, 20));

    // False keeps the anchored position, which is still (-1070, 20) here, so it has to be set back
    // to (10, 20) before the second move.
    item->SetParent(left, false);
    rt->SetAnchoredPosition({10, 20});
    item->SetParent(right, false);
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(10, 20));
    EXPECT_EQ(CenterOf(item), before + glm::vec2(1080, 0));
}

TEST_F(AnchoredPositionTest, WorldPositionsMoveElementsOntoEachOther) {
    Node* a = MakeRect(engine, canvas, "A", {0, 0}, {0, 0}, {300, 200}, {50, 50});
    Node* holder = MakeRect(engine, canvas, "Holder", {1, 1}, {1, 1}, {-200, -100}, {300, 300});
    Node* b = MakeRect(engine, holder, "B", {0, 1}, {0, 1}, {0, 0}, {50, 50});
    // B has another parent and other anchors than A, so its anchored position must be worked out
    // anew: its anchor is Holder's upper-left corner at (930, 770), and reaching (300, 200) takes
    // (-630, -570). Both pivots are central, so equal positions mean equal centres.
    b->transform.SetPosition(a->transform.Position());
    EXPECT_EQ(CenterOf(b), CenterOf(a));
}

TEST_F(AnchoredPositionTest, OffsetsInsetTheEdgesAndKeepTheOtherCorner) {
    Node* frame = MakeRect(engine, canvas, "Frame", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* rt = frame->GetComponent<RectTransform>();
    // A safe-area inset of 60 units on the left and the right.
    rt->SetOffsetMax({-60, 0});
    rt->SetOffsetMin({60, 0});
    ExpectRect(frame, 60, 0, 1160, 720);
    EXPECT_EQ(rt->OffsetMin(), glm::vec2(60, 0));
    EXPECT_EQ(rt->OffsetMax(), glm::vec2(-60, 0));
    // For a stretched element the size delta is OffsetMax minus OffsetMin: -60 - 60 = -120, and
    // 1280 - 120 = 1160.
    EXPECT_EQ(rt->SizeDelta(), glm::vec2(-120, 0));

    // Just the left and bottom edges move. The right edge keeps its inset of 60, so the width is
    // 1220; the 100 comes off the bottom, so y stays 0 and the height is 620.
    rt->SetOffsetMin({0, 100});
    ExpectRect(frame, 0, 0, 1220, 620);
}

TEST_F(AnchoredPositionTest, OffsetSettingsApplyAfterPivotWhateverTheKeyOrder) {
    // Keys are applied in name order: offsets before pivot and sizeDelta.
    const auto json = nlohmann::json::parse(R"({"name": "Inset", "components": [{"type": "RectTransform",
        "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [10, 20], "offsetMax": [-30, -40],
        "pivot": [0, 0], "sizeDelta": [500, 500]}]})");
    Node* n = InstantiateJson(engine.world, engine.resources, json, "inset", canvas);
    ASSERT_NE(n, nullptr);
    // The offsets win over the size delta, which would have made the element 500 larger than its
    // parent. The width is 1280 - 10 - 30 and the height 720 - 20 - 40; y is 40 because the top
    // inset comes from offsetMax.
    ExpectRect(n, 10, 40, 1240, 660);
}

TEST_F(AnchoredPositionTest, SafeAreaFitterCoversTheSafeArea) {
    SafeArea::Set(Rect2D{100, 0, 1080, 700});
    Node* safe = MakeRect(engine, canvas, "Safe", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    safe->AddComponent<SafeAreaFitter>();
    ExpectRect(safe, 100, 0, 1080, 700);
    // The channel's side inset narrows it further where it reaches past the platform's area,
    // and follows at once when it changes.
    SafeArea::SetSideInset(150);
    Frame();
    ExpectRect(safe, 150, 0, 980, 700);
    SafeArea::SetSideInset(50);
    Frame();
    ExpectRect(safe, 100, 0, 1080, 700);
    SafeArea::Set(std::nullopt);
    Frame();
    ExpectRect(safe, 50, 0, 1180, 720);
}

}  // namespace
}  // namespace uitest
