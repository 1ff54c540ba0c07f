#pragma once
// A looping pulse and spin for a decorative object, on real time.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class FDGameobject : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    // Starts the pulse-and-spin sequence from scale 1.
    void Animation();

    static constexpr const char* TweenId = "FDGameobject";
    float Rate = 1.15f;
    float btnTime = 0.25f;
    float rotateDuration = 5.0f;
    glm::vec3 baseScale{1.0f};
};
