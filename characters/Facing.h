#pragma once
// Turning a character's model to face a point on the ground plane.
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

// The signed turn about the vertical axis, in degrees, that faces the model's forward towards
// the point (positive turns as Transform::Rotate about +y does); 0 for a point straight above.
inline float YawTowards(const engine::Transform& model, glm::vec3 point) {
    const glm::vec3 f = model.Forward(), d = point - model.Position();
    if (glm::length(glm::vec2(d.x, d.z)) < 1e-4f) return 0.0f;
    return glm::degrees(std::atan2(f.z * d.x - f.x * d.z, f.x * d.x + f.z * d.z));
}

// At most maxStep of the turn still left, with its sign.
inline float TurnStep(float left, float maxStep) {
    return std::clamp(left, -maxStep, maxStep);
}
