#pragma once
// The part of the screen that is safe from notches and rounded corners, in
// screen pixels from the top-left. Two sources meet here: the platform's own
// safe area (set by the platform layer where the device reports one; on the
// desktop SW_SAFE_AREA="left,top,right,bottom" insets in pixels stand in for a
// device, else the whole screen) and the side inset the native channel sends
// (its safeSize, applied at both the left and the right edge). The safe area
// is the screen inside both.
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/Batch2D.h"

namespace engine::ui {

class SafeArea {
public:
    static Rect2D Get();
    // nullopt goes back to the whole screen (or SW_SAFE_AREA's insets).
    static void Set(std::optional<Rect2D> area);
    // Pixels kept clear at the left and the right edge; 0 for none.
    static void SetSideInset(float pixels);
};

// Stretches its rect over the safe area. For nodes directly below a screen canvas.
class SafeAreaFitter final : public Component {
public:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
};

}  // namespace engine::ui
