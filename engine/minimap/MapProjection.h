#pragma once
// Where the world lands on a map seen from straight above with north (+z) up:
// plain geometry shared by the round minimap and the world map.
#include <array>

#include <glm/glm.hpp>

#include "engine/minimap/MiniMapMarker.h"

namespace engine::minimap {

struct MapProjection {
    glm::vec2 centre{0.0f};  // world x, z under the middle of the map
    float radius = 1.0f;     // world units from the middle to the map's edge (half its side)

    // -1..1 across the map: x east, y north.
    glm::vec2 ToMap(const glm::vec3& world) const { return (glm::vec2(world.x, world.z) - centre) / radius; }
};

// Drawn under every marker, a little larger, so it reads on water, grass and rock alike.
inline constexpr glm::vec4 MarkerEdgeColor{0.08f, 0.1f, 0.1f, 0.85f};
inline constexpr float MarkerEdgeWidth = 2.0f;

// Corners of a marker's quad in a plane with y up, in the order Batch2D takes
// them (a concave arrow is drawn from its tip, so two triangles cover it).
std::array<glm::vec2, 4> MarkerCorners(MarkerShape shape, glm::vec2 at, float size, float headingDegrees);

// Whether a marker of this size at a point of the round map (in map radii from
// its middle) lies wholly inside the circle; those outside are not drawn.
bool InsideCircle(glm::vec2 mapPoint, float markerSize, float circleRadius);

}  // namespace engine::minimap
