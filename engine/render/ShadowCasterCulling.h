#pragma once
// Which shadow casters can darken something a camera sees. A shadow is only
// seen where a camera's view volume and the shadow map's box overlap; a caster
// matters when that region lies behind it along the light. Seen from the
// light, the region is a convex outline across the beam plus how deep it
// reaches, so a caster is kept when its bounds overlap the outline and start
// before that depth: the view volume extruded towards the light.
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/ShadowMap.h"

namespace engine {

class ShadowCasterCulling {
public:
    // Starts a frame's region for the shadow map fitted by fit; until Finish
    // every caster passes.
    void Begin(const ShadowFit& fit);
    // Adds a camera's view volume (view-projection, clip depth -1..1).
    void AddView(const glm::mat4& viewProjection);
    void Finish();

    // A caster drawn with model from a mesh with these local bounds.
    bool MayCast(const Bounds& localBounds, const glm::mat4& model) const;
    bool MayCast(PrimitiveMesh mesh, const glm::mat4& model) const;

private:
    glm::mat4 lightView{1.0f};
    glm::mat4 mapViewProjection{1.0f};
    std::array<glm::vec3, 8> mapCorners{};
    float margin = 0.0f;
    bool finished = false;
    std::vector<glm::vec3> points;  // region corners in light space
    std::vector<glm::vec2> sorted;
    std::vector<glm::vec2> outline;  // convex, counter-clockwise
    glm::vec2 outlineLo{0.0f};
    glm::vec2 outlineHi{0.0f};
    float deepest = 0.0f;  // light-space depth of the region's far end
};

}  // namespace engine
