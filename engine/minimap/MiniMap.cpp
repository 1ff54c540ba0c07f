/*
 * Steers a downward camera from LateUpdate and enables it just for the frames that need a picture.
 * Enabled maps sit in a list that Find searches by texture name, which gives a view the projection
 * belonging to its texture. OnEnable clears the ready flag, and the first due LateUpdate sets it.
 */
#include "engine/minimap/MiniMap.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/minimap/MapCamera.h"
#include "engine/minimap/MiniMapView.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMaskSetting.h"
#include "engine/render/QualityLevel.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"

namespace engine::minimap {
namespace {

LiveList<MiniMap>& Maps() {
    static LiveList<MiniMap> list;
    return list;
}

}  // namespace

SW_REGISTER_COMPONENT(MiniMap, Field("target", &MiniMap::target), Field("radius", &MiniMap::radius),
                      Field("height", &MiniMap::height), Field("depthBelow", &MiniMap::depthBelow),
                      Field("textureName", &MiniMap::textureName),
                      Field("textureSize", &MiniMap::textureSize),
                      Field("renderInterval", &MiniMap::renderInterval),
                      LayerMaskField<MiniMap>("cullingMask", &MiniMap::cullingMask),
                      Field("backgroundColor", &MiniMap::backgroundColor));

MiniMap* MiniMap::Find(const std::string& name) {
    Maps().Prune();
    for (const auto& h : Maps().Items()) {
        if (MiniMap* m = h.Get(); m && m->textureName == name) return m;
    }
    return nullptr;
}

Node* MiniMap::Target() {
    // The name is searched only while the handle is empty, so a target that appears later is found
    // by a later call.
    if (Node* n = followed.Get()) return n;
    if (target.empty()) return nullptr;
    followed = GetNode().GetWorld().Find(target);
    return followed.Get();
}

void MiniMap::OnEnable() {
    Maps().Add(this);
    // Nothing is drawn until there is something to follow.
    SetUpMapCamera(MapCamera(*this, camera), {textureName, textureSize, cullingMask, backgroundColor});
    ready = false;
}

void MiniMap::OnDisable() {
    Maps().Remove(this);
    if (Camera* c = camera.Get()) c->SetEnabled(false);
}

void MiniMap::LateUpdate() {
    Camera& c = MapCamera(*this, camera);
    Node* node = Target();
    // A hidden map costs nothing.
    // A lower quality level redraws less often than the scene asks.
    const int interval = std::max({renderInterval, CurrentQualitySettings().minimapInterval, 1});
    // With renderInterval 2 and a quality interval of 3, frames 0, 3 and 6 can be due; the floor
    // of 1 above keeps the modulo from dividing by zero.
    const bool due = node && MiniMapView::Showing(textureName) && frames % interval == 0;
    ++frames;
    if (c.Enabled() != due) c.SetEnabled(due);
    if (!due) return;
    const glm::vec3 at = node->transform.Position();
    LookDownFrom(c, at, height);
    c.orthographicSize = radius;
    c.nearClipPlane = 0.5f;
    // Measured from the camera: height 150 and depthBelow 60 give 210, which ends 60 under the
    // target.
    c.farClipPlane = height + depthBelow;
    // Written only in due frames, along with the camera's move, so markers match the picture and
    // not the target's latest position.
    projection.centre = {at.x, at.z};
    projection.radius = radius;
    ready = true;
}

}  // namespace engine::minimap
