/*
 * Turns presses and drags into a number in a range, and that number into anchors for a fill and a
 * handle. A press or drag goes through FollowPointer, which finds the fraction of the track under
 * the pointer; SetNormalizedValue maps it to the range, and Set stores it, moves the visuals and
 * tells listeners. Code that writes the public fields directly bypasses Set, so it must call
 * UpdateVisuals itself.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/EnumSetting.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIGeometry.h"

namespace engine::ui {

bool ReadSetting(const Json& j, SliderDirection& out, const SettingContext&) {
    static constexpr std::array<std::string_view, 4> Names = {"LeftToRight", "RightToLeft", "BottomToTop",
                                                              "TopToBottom"};
    return ReadEnumByName(j, out, Names);
}

SW_REGISTER_COMPONENT_WITH_BASE(Slider, Selectable, Field("minValue", &Slider::minValue),
                                Field("maxValue", &Slider::maxValue),
                                Field("wholeNumbers", &Slider::wholeNumbers), Field("value", &Slider::value),
                                Field("direction", &Slider::direction), Field("fillRect", &Slider::fillRect),
                                Field("handleRect", &Slider::handleRect));

int Slider::Axis() const {
    // 0 is x and 1 is y; callers index glm vectors with it, and 1 - axis is the cross axis.
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    // UI space has y up, so it is TopToBottom that runs against its axis, not BottomToTop.
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Clamped(float v) const {
    // The range may be given backwards, and std::clamp needs lo <= hi: minValue 10 with maxValue 0
    // gives lo 0 and hi 10.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue == minValue) return 0.0f;
    // A backwards range works too: from 10 to 0, value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::Set(float v, bool notify) {
    const float next = Clamped(v);
    // Compared after clamping and rounding, so a drag within one whole-number step raises no
    // event.
    const bool changed = next != value;
    value = next;
    // Runs even when the value is unchanged, and before the event, so listeners find the fill and
    // handle already moved.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = Axis();
    const bool reversed = Reversed();
    if (RectTransform* fill = fillRect.Get()) {
        auto* image = fill->GetNode().GetComponent<Image>();
        glm::vec2 lo = fill->anchorMin, hi = fill->anchorMax;
        lo[1 - axis] = 0.0f;
        hi[1 - axis] = 1.0f;
        if (image && image->type == ImageType::Filled) {
            image->SetFillAmount(n);
            // The image's fill amount carries the value here, so the rect spans the whole track.
            lo[axis] = 0.0f;
            hi[axis] = 1.0f;
        } else {
            // At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
            lo[axis] = reversed ? 1.0f - n : 0.0f;
            hi[axis] = reversed ? 1.0f : n;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 lo = handle->anchorMin, hi = handle->anchorMax;
        lo[1 - axis] = 0.0f;
        hi[1 - axis] = 1.0f;
        lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::OnCreate() {
    Selectable::OnCreate();
    // Assigned directly rather than through Set, so bringing a configured value into range raises
    // no event.
    value = Clamped(value);
    UpdateVisuals();
}

void Slider::FollowPointer(const PointerEventData& data) {
    // The rect the handle or fill slides in; the slider's own without them.
    RectTransform* area = nullptr;
    // The handle's parent is preferred; the fill's is tried only if that yields no RectTransform.
    for (RectTransform* r : {handleRect.Get(), fillRect.Get()}) {
        if (!r || area) continue;
        if (Node* parent = r->GetNode().Parent()) area = parent->GetComponent<RectTransform>();
    }
    if (!area) area = GetNode().GetComponent<RectTransform>();
    if (!area) return;
    glm::vec2 local;
    if (!ScreenPointToLocal(*area, data.position, local)) return;
    const UIRect rect = area->Rect();
    const int axis = Axis();
    const float length = rect.max[axis] - rect.min[axis];
    if (length <= 0.0f) return;
    // With a track from -100 to 100, a local position of 50 gives 150 / 200 = 0.75. Positions past
    // the ends are clamped in SetNormalizedValue.
    float t = (local[axis] - rect.min[axis]) / length;
    if (Reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) FollowPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // UISystem sets this flag on each press before calling here; clearing it lets the first
    // movement drag the slider.
    data.useDragThreshold = false;
}

void Slider::Inspect(nlohmann::json& entry) const {
    Selectable::Inspect(entry);
    entry["value"] = value;
}

}  // namespace engine::ui
