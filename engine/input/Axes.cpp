/*
 * Eases keyboard axis values toward their targets step by step and stores named override values
 * separately from them.
 */
#include "engine/input/Axes.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SmoothAxis(float current, float target, float dt, const AxisSettings& settings) {
    // Reversing must not first crawl back through the old direction.
    if (target != 0.0f && current * target < 0.0f) current = 0.0f;
    // A target of 0 means no key is pulling, so the fall-back rate applies.
    const float rate = target == 0.0f ? settings.gravity : settings.sensitivity;
    if (rate <= 0.0f) return target;
    const float step = rate * dt;
    // From 0.5 toward 1 at rate 3 and dt 0.1 the result is 0.8; the next step would reach 1.1 and
    // is held at 1.
    return current < target ? std::min(current + step, target) : std::max(current - step, target);
}

float MixAxis(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

void Axes::Step(glm::vec2 keyTarget, float dt, const AxisSettings& settings) {
    keys.x = SmoothAxis(keys.x, keyTarget.x, dt, settings);
    keys.y = SmoothAxis(keys.y, keyTarget.y, dt, settings);
}

void Axes::SetOverride(std::string_view name, float value) {
    overrides.insert_or_assign(std::string(name), std::clamp(value, -1.0f, 1.0f));
}

void Axes::ClearOverride(std::string_view name) {
    auto it = overrides.find(name);
    // The lookup takes a string_view without building a string; erasing by iterator keeps it that
    // way.
    if (it != overrides.end()) overrides.erase(it);
}

std::optional<float> Axes::Override(std::string_view name) const {
    auto it = overrides.find(name);
    if (it == overrides.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
