#include "engine/minimap/MapProjection.h"

#include <cmath>

namespace engine::minimap {

std::array<glm::vec2, 4> MarkerCorners(MarkerShape shape, glm::vec2 at, float size, float headingDegrees) {
    const float h = size * 0.5f;
    if (shape == MarkerShape::Dot)
        return {at + glm::vec2(-h, h), at + glm::vec2(h, h), at + glm::vec2(h, -h), at + glm::vec2(-h, -h)};
    if (shape == MarkerShape::Diamond)
        return {at + glm::vec2(0, h), at + glm::vec2(h, 0), at + glm::vec2(0, -h), at + glm::vec2(-h, 0)};
    // A quad whose third corner lies on the base between the second and the fourth.
    if (shape == MarkerShape::Triangle)
        return {at + glm::vec2(0, h), at + glm::vec2(h * 0.95f, -h * 0.75f), at + glm::vec2(0, -h * 0.75f),
                at + glm::vec2(-h * 0.95f, -h * 0.75f)};
    // Clockwise from north on a plane with y up.
    const float a = glm::radians(headingDegrees);
    const glm::vec2 forward(std::sin(a), std::cos(a));
    const glm::vec2 right(forward.y, -forward.x);
    return {at + forward * h, at - forward * h + right * (h * 0.8f), at - forward * (h * 0.45f),
            at - forward * h - right * (h * 0.8f)};
}

bool InsideCircle(glm::vec2 mapPoint, float markerSize, float circleRadius) {
    // Compared in the circle's units: at 0.5 with radius 100, a size of 20 needs 50 + 10 and fits,
    // a size of 120 needs 110 and does not.
    return glm::length(mapPoint) * circleRadius + markerSize * 0.5f <= circleRadius;
}

}  // namespace engine::minimap
