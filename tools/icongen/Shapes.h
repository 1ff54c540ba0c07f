#pragma once
// The shapes an icon is made of, each as a signed distance in icon pixels (negative inside), so
// edges can be anti-aliased from the distance alone. Coordinates: 0..128, y down; angles in
// degrees, clockwise from the right.
#include <vector>

#include <glm/glm.hpp>

namespace icongen {

enum class ShapeKind { Circle, Ring, Rect, Polygon, Stroke };

struct Shape {
    ShapeKind kind = ShapeKind::Circle;
    bool cut = false;  // removes coverage instead of adding it
    glm::vec2 center{64.0f};
    float radius = 0.0f;             // circle, ring; corner radius of a rect
    float width = 0.0f;              // ring line width; stroke width at its start
    float endWidth = 0.0f;           // stroke width at its end (tapers)
    float from = 0.0f, to = 360.0f;  // ring arc, round caps when not a full turn
    glm::vec2 size{0.0f};            // rect
    float angle = 0.0f;              // rect rotation
    std::vector<glm::vec2> points;   // polygon corners, stroke path
};

float Distance(const Shape& shape, glm::vec2 p);

// Helpers that turn parametric outlines into polygons.
std::vector<glm::vec2> StarPoints(glm::vec2 center, float outer, float inner, int tips, float turn);
std::vector<glm::vec2> GearPoints(glm::vec2 center, float outer, float inner, int teeth);
// A spiral from radius r0 to r1 over `turns` turns, starting at `turn` degrees.
std::vector<glm::vec2> SpiralPoints(glm::vec2 center, float r0, float r1, float turns, float turn);
// A quadratic or cubic Bezier (3 or 4 control points) as a polyline.
std::vector<glm::vec2> CurvePoints(const std::vector<glm::vec2>& control, int segments);

}  // namespace icongen
