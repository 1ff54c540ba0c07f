#pragma once
// Slider: a value between minValue and maxValue shown by a fill rect and a
// handle rect, set by pressing or dragging along it. onValueChanged is raised
// only when the value really changes; SetValueWithoutNotify changes it
// quietly. A fill rect whose image is Filled shows the value as its fill
// amount; otherwise its anchors stretch to the value. Both rects are driven
// along the direction's axis (their other axis spans the parent).
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
bool ReadSetting(const Json& j, SliderDirection& out, const SettingContext& ctx);

class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    SliderDirection direction = SliderDirection::LeftToRight;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;

    Event<float> onValueChanged;

    float Value() const { return value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float n);
    // Redraws the fill and the handle from the value (after editing the range).
    void UpdateVisuals();

    void OnCreate() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void Inspect(nlohmann::json& entry) const override;

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void FollowPointer(const PointerEventData& data);
    int Axis() const;
    bool Reversed() const;
};

}  // namespace engine::ui
