// UI built from template JSON: every component's settings, node references
// between them, and what scene dumps read back.
#include <nlohmann/json.hpp>

#include "engine/core/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EasyJoystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"

namespace uitest {
namespace {

using engine::ui::Text;

// The root has anchors from 0 to 1 and no size delta, so it fills the canvas. Children that give
// no anchors are placed from the centre of their parent. References such as fillRect are paths
// that start below the root, the same form that panel->Find takes. Fill has no anchors and a zero
// size here, because the slider sets its anchors from the value. The joystick names no knob at
// all.
const char* PanelJson = R"({
  "name": "GamePanelView",
  "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 {"type": "CanvasGroup", "alpha": 0.5, "interactable": true}],
  "children": [
    {"name": "HP_Slider",
     "components": [{"type": "RectTransform", "sizeDelta": [300, 20]},
                    {"type": "Image", "color": [0.2, 0.2, 0.2, 1]},
                    {"type": "Slider", "value": 0.75, "direction": "LeftToRight",
                     "fillRect": "HP_Slider/Fill Area/Fill", "transition": "None"}],
     "children": [
       {"name": "Fill Area",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
        "children": [
          {"name": "Fill",
           "components": [{"type": "RectTransform", "sizeDelta": [0, 0]},
                          {"type": "Image", "shape": "RoundedRectangle", "cornerRadius": 6,
                           "color": [1, 0, 0, 1]}]}]}]},
    {"name": "Through_BTN",
     "components": [{"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [80, 80]},
                    {"type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2,
                     "fillAmount": 0.5},
                    {"type": "Button", "pressedColor": [0.5, 0.5, 0.5, 1], "fadeDuration": 0}]},
    {"name": "LeveText",
     "components": [{"type": "RectTransform", "sizeDelta": [200, 40]},
                    {"type": "Text", "text": "Lv 3", "fontSize": 30, "alignment": "MiddleCenter",
                     "raycastTarget": false}]},
    {"name": "EasyJoystick",
     "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                     "anchoredPosition": [150, 150], "sizeDelta": [200, 200]},
                    {"type": "Image", "shape": "Circle"},
                    {"type": "EasyJoystick", "radius": 80, "deadZone": 0.2}],
     "children": [{"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]},
                                                  {"type": "Image", "shape": "Circle"}]}]}
  ]
})";

// The canvas reference size equals the 1280 x 720 screen, so the scale is 1 and template units can
// be compared directly with screen pixels.
TEST_F(UIFixture, PanelTemplateBuildsWorkingControls) {
    Node* canvas = MakeCanvas(engine);
    Node* panel =
        InstantiateJson(engine.world, engine.resources, nlohmann::json::parse(PanelJson), "panel", canvas);
    ASSERT_NE(panel, nullptr);

    auto* slider = panel->Find("HP_Slider")->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->fillRect);
    // No frame has run yet, so the slider must have applied its value to the fill's anchors while
    // the template was being built.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.75f);
    auto fill = ScreenRectOf(*panel->Find("HP_Slider/Fill Area/Fill"));
    ASSERT_TRUE(fill);
    // Fill Area stretches over the 300 wide slider and Fill covers 0.75 of it: 300 * 0.75 = 225.
    EXPECT_NEAR(fill->width, 225.0f, 1e-3f);

    auto* image = panel->Find("Through_BTN")->GetComponent<Image>();
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
    int clicks = 0;
    panel->Find("Through_BTN")->GetComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    // Tap runs two frames, one for the press and one for the release, and the pair must count as a
    // single click.
    Tap(CenterOf(panel->Find("Through_BTN")));
    EXPECT_EQ(clicks, 1);

    auto* stick = panel->Find("EasyJoystick")->GetComponent<EasyJoystick>();
    EXPECT_EQ(stick->radius, 80.0f);
    // The template sets no knob, so the joystick has to find its child node of that name by
    // itself.
    ASSERT_TRUE(stick->knob);
    EXPECT_EQ(&stick->knob->GetNode(), panel->Find("EasyJoystick/Knob"));

    // What scene dumps show.
    nlohmann::json entry;
    panel->Find("LeveText")->GetComponent<Text>()->Inspect(entry);
    // All three components write into the same JSON object. This works because the keys read below
    // differ: text, value and alpha.
    slider->Inspect(entry);
    panel->GetComponent<CanvasGroup>()->Inspect(entry);
    EXPECT_EQ(entry["text"], "Lv 3");
    EXPECT_EQ(entry["value"], 0.75f);
    EXPECT_EQ(entry["alpha"], 0.5f);
    // The centre of the screen is (640, 360). An anchored y of -100 points down, which puts the
    // button's centre at (640, 460), and half of 80 taken off each way gives the corner (600,
    // 420).
    EXPECT_EQ(*ScreenRectOf(*panel->Find("Through_BTN")), (Rect2D{600, 420, 80, 80}));
}

}  // namespace
}  // namespace uitest
