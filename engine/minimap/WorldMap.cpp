/*
 * Keeps a camera off except in the frames that need a new map picture. OnEnable and Refresh set
 * pending; the next LateUpdate aims the camera and enables it, and the LateUpdate after that
 * switches it off and sets drawn. The marks join the picture through the camera's overlay
 * callback, which runs DrawMarks.
 */
#include "engine/minimap/WorldMap.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/minimap/MapCamera.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMaskSetting.h"
#include "engine/render/RenderTexture.h"

namespace engine::minimap {
namespace {

// The first name as World::Find takes it, the rest below it even where inactive
// (the first enemies wait inactive until a game starts).
Node* FindIncludingInactive(const World& world, const std::string& path) {
    // For "Spawns/Red/A" World::Find gets "Spawns" and the node it finds looks up "Red/A". Without
    // a slash, find gives npos and substr takes the whole path.
    const size_t slash = path.find('/');
    Node* first = world.Find(std::string_view(path).substr(0, slash));
    if (!first || slash == std::string::npos) return first;
    return first->Find(std::string_view(path).substr(slash + 1));
}

}  // namespace

// Only "parent" is required; a missing key keeps what out already holds. A key that is there but
// can't be read fails the whole group.
bool ReadSetting(const Json& j, MarkGroup& out, const SettingContext& ctx) {
    if (!j.is_object() || !j.contains("parent") || !ReadSetting(j["parent"], out.parent, ctx)) return false;
    if (j.contains("shape") && !ReadSetting(j["shape"], out.shape, ctx)) return false;
    if (j.contains("color") && !ReadSetting(j["color"], out.color, ctx)) return false;
    if (j.contains("size") && !ReadSetting(j["size"], out.size, ctx)) return false;
    return true;
}

SW_REGISTER_COMPONENT(WorldMap, Field("textureName", &WorldMap::textureName),
                      Field("textureSize", &WorldMap::textureSize), Field("center", &WorldMap::center),
                      Field("size", &WorldMap::size), Field("height", &WorldMap::height),
                      LayerMaskField<WorldMap>("cullingMask", &WorldMap::cullingMask),
                      Field("backgroundColor", &WorldMap::backgroundColor), Field("marks", &WorldMap::marks),
                      Field("markerScale", &WorldMap::markerScale));

void WorldMap::OnEnable() {
    Camera& c = MapCamera(*this, camera);
    SetUpMapCamera(c, {textureName, textureSize, cullingMask, backgroundColor});
    c.overlay = [this](Batch2D& batch) { DrawMarks(batch); };
    pending = true;
}

void WorldMap::OnDisable() {
    if (Camera* c = camera.Get()) c->SetEnabled(false);
}

void WorldMap::OnDestroy() {
    // The overlay holds a plain pointer to this component, so a camera that lives on must not keep
    // it.
    if (Camera* c = camera.Get()) c->overlay = nullptr;
}

void WorldMap::LateUpdate() {
    Camera& c = MapCamera(*this, camera);
    // The camera draws in the frame it is enabled; the next frame it rests again.
    if (c.Enabled()) {
        c.SetEnabled(false);
        drawn = true;
    }
    // A Refresh that comes while the camera is on passes through both halves: drawn turns true,
    // then false again, and the camera stays on for another frame.
    if (!pending) return;
    pending = false;
    drawn = false;
    LookDownFrom(c, glm::vec3(center.x, 0.0f, center.y), height);
    // The same half extent that Projection() gives, so that marks and picture agree: 1000 units
    // across make 500.
    c.orthographicSize = size * 0.5f;
    c.nearClipPlane = 1.0f;
    c.farClipPlane = height * 2.0f;
    c.SetEnabled(true);
}

void WorldMap::DrawMarks(Batch2D& batch) {
    const MapProjection projection = Projection();
    const glm::vec2 half = batch.ScreenSize() * 0.5f;
    auto draw = [&](MarkerShape shape, const glm::vec3& world, float side, float heading,
                    const glm::vec4& color) {
        // Corners on a y-up plane, then flipped into pixel rows.
        const auto local = MarkerCorners(shape, projection.ToMap(world) * half, side, heading);
        Quad2D q;
        for (int i = 0; i < 4; ++i)
            q.corners[i] = half + glm::vec2(local[i].x, -local[i].y);
        q.color = color;
        q.shape = shape == MarkerShape::Dot ? Shape2D::Ellipse() : Shape2D::Rectangle();
        batch.DrawQuad(q);
    };
    MiniMapMarker::Live(markers);
    for (const MiniMapMarker* m : markers) {
        // The edge is a larger copy drawn first; the marker covers its middle and leaves
        // MarkerEdgeWidth showing on each side.
        const float side = m->size * markerScale;
        draw(m->shape, m->GetTransform().Position(), side + MarkerEdgeWidth * 2.0f, m->Heading(),
             MarkerEdgeColor);
        draw(m->shape, m->GetTransform().Position(), side, m->Heading(), m->color);
    }
    for (const MarkGroup& g : marks) {
        // Looked up at every draw, so no pointer to a parent is kept; a name that isn't found
        // yields no marks.
        Node* parent = FindIncludingInactive(GetNode().GetWorld(), g.parent);
        if (!parent) continue;
        for (const auto& child : parent->Children()) {
            draw(g.shape, child->transform.Position(), g.size + MarkerEdgeWidth * 2.0f, 0.0f,
                 MarkerEdgeColor);
            draw(g.shape, child->transform.Position(), g.size, 0.0f, g.color);
        }
    }
}

}  // namespace engine::minimap
