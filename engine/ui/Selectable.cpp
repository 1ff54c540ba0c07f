/*
 * Tracks the pointer over a control and fades its graphic's tint to match. Pointer events only set
 * flags and call ApplyState, which derives the state, picks the target tint and starts a fade when
 * that target changed. Update repeats this check each frame and then advances the running fade.
 * Enabling snaps to the right tint at once, while disabling clears the flags and puts the normal
 * colour back.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/NodeAccess.h"
#include "engine/render/EnumSetting.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool ReadSetting(const Json& j, Transition& out, const SettingContext&) {
    static constexpr std::array<std::string_view, 2> Names = {"None", "ColorTint"};
    return ReadEnumByName(j, out, Names);
}

void Selectable::OnCreate() {
    // A graphic set beforehand is kept; the node's own is the fallback.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyState(true);
}

void Selectable::OnDisable() {
    // Dropped here so that a hover or press from before does not show when the control is enabled
    // again.
    pointerInside = false;
    pointerDown = false;
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->SetTint(normalColor);
    initialised = false;
}

bool Selectable::IsInteractable() const {
    return interactable && GroupStateOf(GetNode()).interactable;
}

// The order gives the priority: a control that is not interactable is Disabled even under a press.
// A press dragged off the control shows Normal, and Pressed again when it returns, because
// pointerDown lasts until the release.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown && pointerInside) return SelectionState::Pressed;
    if (pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

glm::vec4 Selectable::TargetTint() const {
    glm::vec4 c = normalColor;
    switch (CurrentState()) {
        case SelectionState::Normal:
            c = normalColor;
            break;
        case SelectionState::Highlighted:
            c = highlightedColor;
            break;
        case SelectionState::Pressed:
            c = pressedColor;
            break;
        case SelectionState::Disabled:
            c = disabledColor;
            break;
    }
    // The multiplier scales alpha as well: with 2, a channel of 0.4 becomes 0.8 and one of 0.6
    // stops at 1.
    return glm::clamp(c * colorMultiplier, glm::vec4(0.0f), glm::vec4(1.0f));
}

void Selectable::ApplyState(bool instant) {
    if (transition != Transition::ColorTint) return;
    const glm::vec4 target = TargetTint();
    // Settled on the tint it should have: the graphic need not be looked at (most frames).
    if (!instant && initialised && fadeDuration > 0.0f && target == tintTo && fadeElapsed >= fadeDuration)
        return;
    Graphic* g = targetGraphic.Get();
    // Nothing is recorded without a graphic, so the change is still pending when one is there.
    if (!g) return;
    if (instant || !initialised || fadeDuration <= 0.0f) {
        g->SetTint(target);
        tintFrom = tintTo = target;
        // Marks the fade as finished, so Update leaves the tint alone.
        fadeElapsed = fadeDuration;
        initialised = true;
        return;
    }
    if (target != tintTo) {
        // Starts from the tint on show, not the old target, so a change in mid-fade does not jump.
        tintFrom = g->Tint();
        tintTo = target;
        fadeElapsed = 0.0f;
    }
}

void Selectable::Update() {
    // Groups above may change interactable at any time: follow every frame.
    ApplyState(false);
    if (transition != Transition::ColorTint || fadeElapsed >= fadeDuration) return;
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Unscaled time keeps fades at their own pace whatever the game's time scale.
    fadeElapsed += Engine::Current().time.UnscaledDeltaTime();
    // The last step usually overshoots: 0.12 of a 0.1 second fade is 1.2, held to 1 so the tint
    // lands on its target.
    const float t = std::clamp(fadeElapsed / fadeDuration, 0.0f, 1.0f);
    g->SetTint(tintFrom + (tintTo - tintFrom) * t);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside = false;
    ApplyState(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared even when the control is not interactable, so one disabled during a press does not
    // come back pressed.
    pointerDown = false;
    ApplyState(false);
}

void Selectable::Inspect(nlohmann::json& entry) const {
    // Reports the effective value, with the groups above counted in, not the bare field.
    entry["interactable"] = IsInteractable();
}

}  // namespace engine::ui

namespace engine::ui {

SW_REGISTER_COMPONENT(
    Selectable, Field("interactable", &Selectable::interactable),
    Field("transition", &Selectable::transition), Field("targetGraphic", &Selectable::targetGraphic),
    Field("normalColor", &Selectable::normalColor), Field("highlightedColor", &Selectable::highlightedColor),
    Field("pressedColor", &Selectable::pressedColor), Field("disabledColor", &Selectable::disabledColor),
    Field("colorMultiplier", &Selectable::colorMultiplier), Field("fadeDuration", &Selectable::fadeDuration));

}  // namespace engine::ui
