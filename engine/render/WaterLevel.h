#pragma once
// On a flat sheet of water: the height of its surface in the world. What must stay dry (the
// camera) keeps above it; a view from below the sheet would see the water vanish.
#include "engine/core/Component.h"

namespace engine {

class WaterLevel : public Component {
public:
    float level = 0.0f;
};

}  // namespace engine
