#pragma once
// MiniMap: a camera high above a target node, looking straight down with north
// (+z) up, that renders a small picture of the ground around it into a named
// render texture (the round minimap's picture; MiniMapView shows it). It is
// cheap: a low resolution, no shadows, no fog, only what lies within reach of
// its clip planes, one picture every renderInterval frames, and none while no MiniMapView shows
// its texture.
//
// Settings: "target" (node name or path; none: the map follows nothing), "radius" (world
// units from the middle to the edge), "height" (above the target), "depthBelow"
// (how far below the target the view still reaches), "textureName", "textureSize",
// "renderInterval", "cullingMask", "backgroundColor".
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/minimap/MapProjection.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace engine::minimap {

class MiniMap final : public Component {
public:
    std::string target;
    float radius = 60.0f;
    float height = 150.0f;
    float depthBelow = 60.0f;
    std::string textureName = "MiniMap";
    int textureSize = 256;
    int renderInterval = 2;
    LayerMask cullingMask = Layers::All;
    glm::vec4 backgroundColor{0.2f, 0.26f, 0.2f, 1.0f};

    // The map of this texture name, or nullptr.
    static MiniMap* Find(const std::string& name);

    // What the picture in the texture shows: the middle when it was last drawn.
    const MapProjection& Projection() const { return projection; }
    // Whether a picture has been drawn since the map was enabled (until then Projection means nothing).
    bool Ready() const { return ready; }
    // The node the map follows, or nullptr while there is none.
    Node* Target();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Handle<Camera> camera;
    Handle<Node> followed;
    MapProjection projection;
    long frames = 0;
    bool ready = false;
};

}  // namespace engine::minimap
