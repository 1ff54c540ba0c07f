/*
 * Turns a screen size in pixels into the canvas scale factor, and reads the two mode enums and the
 * component's fields from settings. ScaleFor only computes from the fields and its argument, so it
 * keeps no state between calls.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/EnumSetting.h"

namespace engine::ui {

bool ReadSetting(const Json& j, ScaleMode& out, const SettingContext&) {
    // The names stand in enumerator order, so a new mode must take the same place in both lists.
    static constexpr std::array<std::string_view, 2> Names = {"ConstantPixelSize", "ScaleWithScreenSize"};
    return ReadEnumByName(j, out, Names);
}

bool ReadSetting(const Json& j, ScreenMatchMode& out, const SettingContext&) {
    static constexpr std::array<std::string_view, 3> Names = {"MatchWidthOrHeight", "Expand", "Shrink"};
    return ReadEnumByName(j, out, Names);
}

SW_REGISTER_COMPONENT(CanvasScaler, Field("uiScaleMode", &CanvasScaler::uiScaleMode),
                      Field("screenMatchMode", &CanvasScaler::screenMatchMode),
                      Field("referenceResolution", &CanvasScaler::referenceResolution),
                      Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight),
                      Field("scaleFactor", &CanvasScaler::scaleFactor));

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    // Divisions and logarithms below need positive sizes; an empty screen or reference falls back
    // to scaleFactor, or to 1, so the result stays positive.
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    }
    const float byWidth = screen.x / referenceResolution.x;
    const float byHeight = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            // A 1024x768 screen against 1280x720 gives 0.8 and about 1.07; taking 0.8 makes the
            // canvas 1280x960 units.
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(byWidth);
    const float logHeight = std::log2(byHeight);
    // Blending logarithms lets opposite changes cancel: factors 2 and 0.5 at match 0.5 give 1,
    // where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine::ui
