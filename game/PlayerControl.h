#pragma once
// A keyboard walker for desktop testing: the movement axes move the node's
// character controller, and its height snaps to the ground two units ahead.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/CharacterController.h"

class PlayerControl : public engine::Component {
public:
    void Start() override;
    void Update() override;

    float walk = 1.0f;
    float run = 1.5f;
    float speed = 10.0f;
    glm::vec3 dir{0.0f};
    glm::vec3 dirY{0.0f};
    engine::Handle<engine::CharacterController> controller;
    glm::vec3 rayOrigin{0.0f};
    glm::vec3 ray{0.0f, -1.0f, 0.0f};
};
