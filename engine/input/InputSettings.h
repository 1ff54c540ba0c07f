#pragma once
#include "engine/input/Axes.h"

namespace engine {

struct InputSettings {
    AxisSettings axes;
    // Stick deflections up to this length read as rest.
    float stickDeadZone = 0.2f;
};

}  // namespace engine
