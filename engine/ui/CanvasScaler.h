#pragma once
// CanvasScaler: the factor between a screen canvas's units and pixels. With
// ScaleWithScreenSize a layout made for referenceResolution grows and shrinks
// with the window; matchWidthOrHeight blends (logarithmically) between
// following the width (0) and the height (1). ConstantPixelSize uses
// scaleFactor as it is.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Settings.h"

namespace engine::ui {

enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
// "ConstantPixelSize", "ScaleWithScreenSize", or the integer value.
bool ReadSetting(const Json& j, ScaleMode& out, const SettingContext& ctx);

class CanvasScaler final : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;

    // The factor for a screen of this many pixels.
    float ScaleFor(glm::vec2 screenPixels) const;
};

}  // namespace engine::ui
