/*
 * Counts the wait down from 8 seconds and paints it on the button. Bind saves the button's look
 * before Show changes it, Start begins the wait, and Tick has to be called with game time to end
 * it.
 */
#include "views/RoarCooldown.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace {

constexpr glm::vec4 kFillColor{0.941f, 0.706f, 0.298f, 0.95f};
constexpr float kFillThickness = 5.0f;
constexpr float kDimIcon = 0.4f;

engine::ui::Image* ChildImage(engine::ui::Button* button, const char* name) {
    engine::Node* child = button ? button->GetNode().FindChild(name) : nullptr;
    return child ? child->GetComponent<engine::ui::Image>() : nullptr;
}

}  // namespace

// The look found here is what the button gets back when ready, so it must still be as the template
// made it.
void RoarCooldown::Bind(engine::ui::Button* button) {
    if (engine::ui::Image* r = ChildImage(button, "Ring")) {
        ring = r;
        ringType = r->type;
        ringColor = r->color;
        ringThickness = r->thickness;
    }
    if (engine::ui::Image* i = ChildImage(button, "Icon")) {
        icon = i;
        iconColor = i->color;
    }
    Show();
}

void RoarCooldown::Start() {
    remaining = Seconds;
    Show();
}

void RoarCooldown::Tick(float dt) {
    if (Ready() || dt <= 0.0f) return;
    // Clamped so that Progress ends at exactly 1. After 2 seconds 6 remain, giving 1 - 6 / 8 =
    // 0.25.
    remaining = std::max(remaining - dt, 0.0f);
    Show();
}

void RoarCooldown::Show() {
    const bool waiting = !Ready();
    if (engine::ui::Image* r = ring.Get()) {
        r->type = waiting ? engine::ui::ImageType::Filled : ringType;
        r->fillMethod = engine::ui::FillMethod::Radial360;
        r->color = waiting ? kFillColor : ringColor;
        r->thickness = waiting ? kFillThickness : ringThickness;
        r->SetFillAmount(waiting ? Progress() : 1.0f);
    }
    // Dimming starts from the saved colour, so repeated calls don't fade the icon further: an
    // alpha of 1 stays at 0.4.
    if (engine::ui::Image* i = icon.Get())
        i->color = waiting ? iconColor * glm::vec4(1, 1, 1, kDimIcon) : iconColor;
}
