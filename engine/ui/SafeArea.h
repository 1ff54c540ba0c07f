#pragma once
// The part of the screen that is safe from notches and rounded corners, in
// screen pixels from the top-left. The desktop has no cutouts: the whole
// screen. The platform layer (or a test) sets it where the device reports one.
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/Batch2D.h"

namespace engine::ui {

class SafeArea {
public:
    static Rect2D Get();
    // nullopt goes back to the whole screen.
    static void Set(std::optional<Rect2D> area);
};

// Stretches its rect over the safe area. For nodes directly below a screen canvas.
class SafeAreaFitter final : public Component {
public:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
};

}  // namespace engine::ui
