/*
 * Turns a screen size in pixels into one scale factor, either the fixed scaleFactor or a blend of
 * the width and height ratios to referenceResolution.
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
    static constexpr std::array<std::string_view, 2> Names = {"ConstantPixelSize", "ScaleWithScreenSize"};
    return ReadEnumByName(j, out, Names);
}

SW_REGISTER_COMPONENT(CanvasScaler, Field("uiScaleMode", &CanvasScaler::uiScaleMode),
                      Field("referenceResolution", &CanvasScaler::referenceResolution),
                      Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight),
                      Field("scaleFactor", &CanvasScaler::scaleFactor));

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    // A side of zero or less has no usable ratio or logarithm, so it takes the constant factor
    // too; a scaleFactor that is not positive becomes 1.
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Logs let opposite ratios cancel: 2560x360 against 1280x720 gives 1 and -1, so match 0.5
    // yields 2^0 = 1, where averaging the ratios would yield 1.25.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine::ui
