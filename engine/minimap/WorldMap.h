#pragma once
// WorldMap: a camera straight above the middle of the map that renders the
// whole world once into a named render texture (the main menu's map), with
// the places of some nodes marked on it: the children of each node named in
// "marks" (start points) and every live MiniMapMarker. Refresh() draws it again.
//
// Settings: "textureName", "textureSize", "center" (world x, z), "size" (world
// units across), "height", "cullingMask", "backgroundColor", "marks" (list of
// {"parent": name or path, "shape", "color", "size" in texture pixels}).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/minimap/MapProjection.h"
#include "engine/minimap/MiniMapMarker.h"

namespace engine {
class Batch2D;
class Camera;
}  // namespace engine

namespace engine::minimap {

struct MarkGroup {
    std::string parent;
    MarkerShape shape = MarkerShape::Diamond;
    glm::vec4 color{0.949f, 0.788f, 0.298f, 1.0f};
    float size = 14.0f;
};
bool ReadSetting(const Json& j, MarkGroup& out, const SettingContext& ctx);

class WorldMap final : public Component {
public:
    std::string textureName = "WorldMap";
    int textureSize = 512;
    glm::vec2 center{500.0f, 500.0f};
    float size = 1000.0f;
    float height = 400.0f;
    LayerMask cullingMask = Layers::All;
    glm::vec4 backgroundColor{0.12f, 0.15f, 0.16f, 1.0f};
    std::vector<MarkGroup> marks;
    // Scale of live markers' sizes on this map (they are sized for the small round map).
    float markerScale = 1.0f;

    // Draws the picture again at the end of this frame.
    void Refresh() { pending = true; }
    // True from the frame its picture was drawn until the next Refresh.
    bool Drawn() const { return drawn; }
    MapProjection Projection() const { return {center, size * 0.5f}; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void DrawMarks(Batch2D& batch);

    Handle<Camera> camera;
    bool pending = true;
    bool drawn = false;
    std::vector<MiniMapMarker*> markers;
};

}  // namespace engine::minimap
