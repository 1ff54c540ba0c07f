#pragma once
// Selectable: the base of controls that respond to pointers (buttons,
// sliders). A control responds only while it is interactable: its own flag,
// and every visibility group above it (CanvasGroup.h). With the ColorTint
// transition it tints its target graphic by state: normal, highlighted
// (pointer over it), pressed (pointer down on it and over it), disabled; the
// tint fades over fadeDuration seconds of real time, so it works in pauses.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Inspectable.h"
#include "engine/core/Settings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

enum class Transition : uint8_t { None, ColorTint };
bool ReadSetting(const Json& j, Transition& out, const SettingContext& ctx);

enum class SelectionState : uint8_t { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public Inspectable,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    // The graphic to tint; the node's own graphic when not set.
    Handle<Graphic> targetGraphic;
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Its own flag and the groups above it allow input.
    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    SelectionState CurrentState() const;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    void Inspect(nlohmann::json& entry) const override;

protected:
    // Moves the tint to the current state: at once, or fading.
    void ApplyState(bool instant);

private:
    glm::vec4 TargetTint() const;

    bool pointerInside = false;
    bool pointerDown = false;
    glm::vec4 tintFrom{1.0f};
    glm::vec4 tintTo{1.0f};
    float fadeElapsed = 0.0f;
    bool initialised = false;
};

}  // namespace engine::ui
