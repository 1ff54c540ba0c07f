/*
 * Registers the component with its level as a field settings can fill.
 */
#include "engine/render/WaterLevel.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

SW_REGISTER_COMPONENT(WaterLevel, Field("level", &WaterLevel::level));

}  // namespace engine
