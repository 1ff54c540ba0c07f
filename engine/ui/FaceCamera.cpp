#include "engine/ui/FaceCamera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"

namespace engine::ui {

SW_REGISTER_COMPONENT(FaceCamera);

void FaceCamera::LateUpdate() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    const glm::quat facing = camera->GetTransform().Rotation();
    Transform& t = GetTransform();
    // Unchanged placements stay unchanged, so nothing below is marked moved.
    if (t.Rotation() != facing) t.SetRotation(facing);
}

}  // namespace engine::ui
