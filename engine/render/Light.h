#pragma once
// Light: the scene's directional light (sun). Its light travels along the
// node's forward (+z) axis. The first live light is the one the renderer uses.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    glm::vec3 ambientColor{0.42f, 0.45f, 0.52f};
    bool shadows = true;

    // Unit vector along which the light travels.
    glm::vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace engine
