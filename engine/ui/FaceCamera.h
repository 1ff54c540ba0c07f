#pragma once
// FaceCamera: turns its node every frame to the main camera's rotation, so a
// world canvas on it (a bar above a character) is always seen face on, also
// in runs that draw nothing. It runs after the frame ticks, once the camera
// has moved; nodes below it turn with it. Out of the camera's view it leaves
// its node alone until it comes back into view.
#include "engine/core/Component.h"

namespace engine::ui {

class FaceCamera final : public Component {
public:
    void LateUpdate() override;
};

}  // namespace engine::ui
