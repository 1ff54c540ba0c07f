#pragma once
// The damage of a hit, rising from the animal and fading, then gone. Made from the template
// "Prefab/Effects/DamageNumber" (a node carrying a world canvas "Canvas" that faces the camera,
// with the texts "Number" and "Shadow").
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class Node;
}

class DamageNumber : public engine::Component {
public:
    void Update() override;

    static constexpr float Seconds = 0.9f;
    static constexpr float Rise = 1.2f;

    glm::vec3 start{0.0f};
    float age = 0.0f;
    // The number's and its shadow's alpha before the fade.
    float baseAlpha[2] = {1.0f, 1.0f};
};

// A number for damage at a world point; heavy hits show larger and warmer. Nothing without the
// template.
engine::Node* SpawnDamageNumber(glm::vec3 at, float damage, bool heavy);
