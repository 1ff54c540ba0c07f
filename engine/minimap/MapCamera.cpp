/*
 * Finds or adds a camera on a component's node, gives it the settings of a map and places it above
 * a point. The camera is left disabled, and the caller picks the frames in which it draws.
 */
#include "engine/minimap/MapCamera.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace engine::minimap {

Camera& MapCamera(Component& owner, Handle<Camera>& cache) {
    if (Camera* c = cache.Get()) return *c;
    Camera* c = owner.GetComponent<Camera>();
    if (!c) c = owner.GetNode().AddComponent<Camera>();
    cache = c;
    return *c;
}

void SetUpMapCamera(Camera& camera, const MapCameraSettings& settings) {
    camera.orthographic = true;
    camera.shadows = false;
    camera.fog = false;
    camera.cullingMask = settings.cullingMask;
    camera.backgroundColor = settings.backgroundColor;
    // A textureSize of 0 becomes 16 and one of 10000 becomes 4096.
    const int side = std::clamp(settings.textureSize, 16, 4096);
    camera.targetTexture = RenderTexture::GetOrCreateNamed(settings.textureName, side, side);
    camera.SetEnabled(false);
}

void LookDownFrom(Camera& camera, glm::vec3 below, float height) {
    Transform& t = camera.GetTransform();
    t.SetPosition(below + glm::vec3(0.0f, height, 0.0f));
    // The view runs along y, so y cannot serve as the up vector; +z does, which puts north at the
    // top.
    t.SetRotation(LookRotation(glm::vec3(0, -1, 0), glm::vec3(0, 0, 1)));
}

}  // namespace engine::minimap
