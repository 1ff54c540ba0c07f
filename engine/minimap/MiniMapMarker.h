#pragma once
// MiniMapMarker: marks its node on the minimap and the world map, as a dot, a
// diamond (a place), a triangle pointing north (a danger: told from a dot by
// its outline as well as its colour, for players who cannot tell the colours
// apart) or an arrow that turns with the node's heading. Markers register
// while enabled, so a destroyed or hidden node's marker goes at once.
//
// Settings: "shape" ("Dot", "Diamond", "Arrow", "Triangle"), "color", "size"
// (UI units of the map view), "order" (higher draws on top).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Settings.h"

namespace engine::minimap {

enum class MarkerShape : uint8_t { Dot, Diamond, Arrow, Triangle };
bool ReadSetting(const Json& j, MarkerShape& out, const SettingContext& ctx);

class MiniMapMarker final : public Component {
public:
    MarkerShape shape = MarkerShape::Dot;
    glm::vec4 color{1.0f};
    float size = 10.0f;
    int order = 0;

    // Degrees clockwise from north (+z), from the node's forward on the ground plane.
    float Heading() const;

    // Into out (kept capacity, so a steady map allocates nothing): enabled markers on active
    // nodes, lowest order first, ties in enabling order.
    static void Live(std::vector<MiniMapMarker*>& out);

    void OnEnable() override;
    void OnDisable() override;
    ~MiniMapMarker() override;
};

}  // namespace engine::minimap
