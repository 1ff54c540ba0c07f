#pragma once
// CanvasScaler: the factor between a screen canvas's units and pixels. With
// ScaleWithScreenSize a layout made for referenceResolution grows and shrinks
// with the window; matchWidthOrHeight blends (logarithmically) between
// following the width (0) and the height (1). ConstantPixelSize uses
// scaleFactor as it is. With screenMatchMode Expand the canvas always holds
// the whole reference resolution (the smaller of the two factors), so a
// layout made for 16:9 still fits a 4:3 screen; Shrink takes the larger.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Settings.h"

namespace engine::ui {

enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
// "ConstantPixelSize", "ScaleWithScreenSize", or the integer value.
bool ReadSetting(const Json& j, ScaleMode& out, const SettingContext& ctx);

enum class ScreenMatchMode : uint8_t { MatchWidthOrHeight, Expand, Shrink };
// "MatchWidthOrHeight", "Expand", "Shrink", or the integer value.
bool ReadSetting(const Json& j, ScreenMatchMode& out, const SettingContext& ctx);

class CanvasScaler final : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;

    // The factor for a screen of this many pixels.
    float ScaleFor(glm::vec2 screenPixels) const;
};

}  // namespace engine::ui
