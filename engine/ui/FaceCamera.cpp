#include "engine/ui/FaceCamera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine::ui {

SW_REGISTER_COMPONENT(FaceCamera);

namespace {
// A bar is small; this much outside the view it still shows an edge.
constexpr float ViewSlack = 2.0f;
}  // namespace

void FaceCamera::LateUpdate() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    Transform& t = GetTransform();
    // Out of view it can wait: the frame it comes into view it turns before it is drawn.
    if (!camera->ViewFrustum().Contains(t.Position(), ViewSlack)) return;
    const glm::quat facing = camera->GetTransform().Rotation();
    // Unchanged placements stay unchanged, so nothing below is marked moved.
    if (t.Rotation() != facing) t.SetRotation(facing);
}

}  // namespace engine::ui
