#pragma once
// Far objects a player cannot make out are not drawn. Three rules, by the distance from the eye to
// the nearest point of an object's bounds (so an object stays while any of it is in reach):
// - a kind of object (a layer: animals, plants and rocks) may have a distance past which it is
//   skipped (RenderSettings::layerCullDistances);
// - past the end of linear fog nothing shows but the fog's colour: everything there is skipped
//   when the view's background is that colour too (else the object would have hidden the background);
// - once the fog has begun, objects that cover only a few pixels are skipped.
// Distances shrink with the quality's draw distance. Perspective views only: a map from above has
// no eye to be far from.
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Layers.h"
#include "engine/render/Frustum.h"

namespace engine {

class Node;
class RenderSettings;

class DistanceCull {
public:
    // Objects narrower than this angle (radians across their bounds seen from the eye) count as
    // small: about 3 pixels of a 720-pixel-high view with a 55 degree field.
    static constexpr float SmallAngle = 0.0045f;

    // Keeps everything until Begin.
    DistanceCull() = default;
    void Begin(const glm::vec3& eye, const RenderSettings* settings, float distanceScale,
               const glm::vec3& background);
    // Keeps everything.
    void Disable() { active = false; }
    bool Active() const { return active; }
    const glm::vec3& Eye() const { return eye; }

    bool Keep(const Bounds& worldBounds, int layer) const;
    // From the eye to the nearest point of the bounds; -1 until Begin.
    float DistanceTo(const Bounds& worldBounds) const;
    // The kind a node's renderer counts as: its own layer, or, on the default layer (a model's
    // parts), the nearest ancestor's that is not.
    static int KindOf(const Node& node);

private:
    bool active = false;
    glm::vec3 eye{0.0f};
    std::array<float, Layers::Count> layerLimit{};  // squared; 0 means none
    float fogEndSquared = 0.0f;                     // 0: no fog limit
    float smallFromSquared = 0.0f;                  // where the small-object rule starts; 0: nowhere
};

}  // namespace engine
