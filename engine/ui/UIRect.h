#pragma once
// A rectangle in UI space: x right, y up, measured in the units of the node
// it belongs to (canvas units on a screen canvas, world units on a world one).
#include <glm/glm.hpp>

namespace engine::ui {

struct UIRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static UIRect FromPositionSize(glm::vec2 position, glm::vec2 size) { return {position, position + size}; }

    glm::vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // A point at normalised coordinates (0, 0 lower-left; 1, 1 upper-right).
    glm::vec2 PointAt(glm::vec2 normalised) const { return min + (max - min) * normalised; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const UIRect&) const = default;
};

}  // namespace engine::ui
