/*
 * Counts button clicks and shows the count as text and as a share on a slider and a radial image.
 * Start subscribes to the button, and Show derives everything from clicks, skipping a widget whose
 * reference gives null.
 */
#include "engine/runtime/demo/EngineDemoPanel.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace engine {

SW_REGISTER_COMPONENT(EngineDemoPanel, Field("button", &EngineDemoPanel::button),
                      Field("caption", &EngineDemoPanel::caption), Field("slider", &EngineDemoPanel::slider),
                      Field("radial", &EngineDemoPanel::radial));

namespace {
constexpr int ClicksForFull = 5;
}

void EngineDemoPanel::Start() {
    if (ui::Button* b = button.Get()) {
        b->onClick.Subscribe(
            [this] {
                ++clicks;
                Show();
            },
            this);
    }
    // Shows the state for zero clicks before the first one comes.
    Show();
}

void EngineDemoPanel::Show() {
    // Runs through six steps and starts over: 3 clicks give 0.6, 5 give 1, 6 give 0 again.
    float share = static_cast<float>(clicks % (ClicksForFull + 1)) / ClicksForFull;
    if (ui::Text* t = caption.Get()) {
        t->SetText("引擎演示 Engine demo\n已点击 " + std::to_string(clicks) + " 次 / clicked " +
                   std::to_string(clicks) + " times");
    }
    if (ui::Slider* s = slider.Get()) s->SetValue(share);
    if (ui::Image* r = radial.Get()) r->SetFillAmount(share);
}

}  // namespace engine
