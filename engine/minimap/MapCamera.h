#pragma once
// The camera of a map from above, shared by the round minimap and the world map.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Layers.h"

namespace engine {
class Camera;
class Component;
}  // namespace engine

namespace engine::minimap {

struct MapCameraSettings {
    std::string textureName;
    int textureSize = 256;
    LayerMask cullingMask = Layers::All;
    glm::vec4 backgroundColor{0.0f};
};

// The camera on the owner's node (added when missing), remembered in `cache`,
// set up to draw orthographically into the named texture, without shadows or
// fog; it starts disabled: the map enables it in the frames it draws.
Camera& MapCamera(Component& owner, Handle<Camera>& cache);
void SetUpMapCamera(Camera& camera, const MapCameraSettings& settings);
// Puts the camera's node at `height` above `below`, looking straight down with north (+z) up.
void LookDownFrom(Camera& camera, glm::vec3 below, float height);

}  // namespace engine::minimap
