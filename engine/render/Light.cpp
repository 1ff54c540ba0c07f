/*
 * Registers the light's settings and keeps it in the global light list while enabled; its
 * direction follows the node's rotation.
 */
#include "engine/render/Light.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

SW_REGISTER_COMPONENT(Light, Field("color", &Light::color), Field("intensity", &Light::intensity),
                      Field("ambientColor", &Light::ambientColor), Field("shadows", &Light::shadows));

glm::vec3 Light::Direction() const {
    return glm::normalize(GetTransform().Forward());
}

void Light::OnEnable() {
    RenderRegistry::Global().lights.Add(this);
}
void Light::OnDisable() {
    RenderRegistry::Global().lights.Remove(this);
}
// Covers destruction without a prior disable; after one, Remove finds no entry and returns.
Light::~Light() {
    RenderRegistry::Global().lights.Remove(this);
}

}  // namespace engine
