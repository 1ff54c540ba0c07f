/*
 * Decides per object whether distance makes it not worth drawing. Begin turns the settings into
 * squared limits for one view, where 0 switches a rule off, and Keep tests each box against them
 * without a square root. Before Begin, and after Disable, Keep accepts everything.
 */
#include "engine/render/DistanceCull.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/RenderSettings.h"

namespace engine {

void DistanceCull::Begin(const glm::vec3& eyePosition, const RenderSettings* settings, float distanceScale,
                         const glm::vec3& background) {
    // Colours this close look the same in 8 bits.
    constexpr float SameColour = 1.5f / 255.0f;
    active = true;
    eye = eyePosition;
    layerLimit.fill(0.0f);
    fogEndSquared = 0.0f;
    smallFromSquared = 0.0f;
    // Without settings the limits stay 0, so Keep passes everything while DistanceTo still
    // measures.
    if (!settings) return;
    const float scale = std::max(distanceScale, 0.0f);
    for (int i = 0; i < Layers::Count; ++i) {
        const float d = settings->layerCullDistances[static_cast<size_t>(i)] * scale;
        if (d > 0.0f) layerLimit[static_cast<size_t>(i)] = d * d;
    }
    if (settings->fogMode == FogMode::Linear && settings->fogEnd > settings->fogStart) {
        const glm::vec3 off = glm::abs(background - settings->fogColor);
        if (std::max({off.x, off.y, off.z}) <= SameColour)
            fogEndSquared = settings->fogEnd * settings->fogEnd;
        const float from = std::max(settings->fogStart, 0.0f) * scale;
        // The floor of 1 keeps the rule on when fog starts at 0, since 0 would mean off.
        smallFromSquared = std::max(from * from, 1.0f);
    }
}

int DistanceCull::KindOf(const Node& node) {
    const Node* n = &node;
    while (n->Layer() == Layers::Default && n->Parent())
        n = n->Parent();
    return n->Layer();
}

float DistanceCull::DistanceTo(const Bounds& b) const {
    return active ? glm::length(glm::clamp(eye, b.min, b.max) - eye) : -1.0f;
}

bool DistanceCull::Keep(const Bounds& b, int layer) const {
    if (!active) return true;
    // An eye inside the box clamps to itself, giving distance 0, so no rule can drop it.
    const glm::vec3 nearest = glm::clamp(eye, b.min, b.max);
    const glm::vec3 d = nearest - eye;
    const float distanceSquared = glm::dot(d, d);
    if (fogEndSquared > 0.0f && distanceSquared > fogEndSquared) return false;
    if (layer >= 0 && layer < Layers::Count) {
        const float limit = layerLimit[static_cast<size_t>(layer)];
        if (limit > 0.0f && distanceSquared > limit) return false;
    }
    if (smallFromSquared > 0.0f && distanceSquared > smallFromSquared) {
        const glm::vec3 size = b.max - b.min;
        const float across = std::max({size.x, size.y, size.z});
        // At distance 200 the threshold is 0.0045 * 200 = 0.9 units, so a box 0.8 across is
        // dropped and one of 1 stays.
        if (across * across < SmallAngle * SmallAngle * distanceSquared) return false;
    }
    return true;
}

}  // namespace engine
