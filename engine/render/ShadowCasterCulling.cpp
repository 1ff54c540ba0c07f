#include "engine/render/ShadowCasterCulling.h"

#include <algorithm>
#include <limits>

#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// Filtering reads a texel either side of the lookup, and the lookup is pushed
// out along the normal by 1.5 texels: casters this close to the region count.
constexpr float MarginTexels = 4.0f;

// The eight corners of the volume a view-projection maps to the clip cube;
// bit 0 is x, bit 1 y, bit 2 depth. Double precision: far planes are far.
std::array<glm::vec3, 8> Corners(const glm::mat4& viewProjection) {
    const glm::dmat4 inverse = glm::inverse(glm::dmat4(viewProjection));
    std::array<glm::vec3, 8> out{};
    for (int i = 0; i < 8; ++i) {
        glm::dvec4 p = inverse * glm::dvec4((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1, 1);
        out[i] = glm::vec3(glm::dvec3(p) / p.w);
    }
    return out;
}

float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

void ShadowCasterCulling::Begin(const ShadowFit& fit) {
    lightView = fit.lightView;
    mapViewProjection = fit.viewProjection;
    mapCorners = Corners(fit.viewProjection);
    margin = fit.texelWorldSize * MarginTexels;
    finished = false;
    points.clear();
    outline.clear();
    deepest = std::numeric_limits<float>::lowest();
}

void ShadowCasterCulling::AddView(const glm::mat4& viewProjection) {
    // The corners of the overlap of two hexahedra: the corners of each inside
    // the other, and where the edges of each cross the faces of the other.
    const std::array<glm::vec3, 8> viewCorners = Corners(viewProjection);
    const Frustum view(viewProjection);
    const Frustum map(mapViewProjection);
    auto add = [&](const glm::vec3& p) { points.push_back(glm::vec3(lightView * glm::vec4(p, 1.0f))); };
    auto overlap = [&](const std::array<glm::vec3, 8>& corners, const Frustum& other, const Frustum& own) {
        for (const glm::vec3& c : corners) {
            if (other.Contains(c, margin)) add(c);
        }
        for (int i = 0; i < 8; ++i) {
            for (int bit : {1, 2, 4}) {
                if (i & bit) continue;
                const glm::vec3& a = corners[i];
                const glm::vec3& b = corners[i | bit];
                for (const glm::vec4& plane : other.Planes()) {
                    float da = glm::dot(glm::vec3(plane), a) + plane.w;
                    float db = glm::dot(glm::vec3(plane), b) + plane.w;
                    if ((da < 0.0f) == (db < 0.0f)) continue;
                    glm::vec3 p = a + (b - a) * (da / (da - db));
                    if (other.Contains(p, margin) && own.Contains(p, margin)) add(p);
                }
            }
        }
    };
    overlap(viewCorners, map, view);
    overlap(mapCorners, view, map);
}

void ShadowCasterCulling::Finish() {
    finished = true;
    sorted.clear();
    for (const glm::vec3& p : points) {
        sorted.emplace_back(p.x, p.y);
        deepest = std::max(deepest, p.z);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    outline.clear();
    if (sorted.size() < 3) {
        outline.assign(sorted.begin(), sorted.end());
    } else {
        // Monotone chain: the lower hull left to right, then the upper one back.
        for (int pass = 0; pass < 2; ++pass) {
            const size_t start = outline.size();
            for (size_t k = 0; k < sorted.size(); ++k) {
                glm::vec2 p = pass == 0 ? sorted[k] : sorted[sorted.size() - 1 - k];
                while (outline.size() >= start + 2 &&
                       Cross(outline[outline.size() - 2], outline.back(), p) <= 0.0f)
                    outline.pop_back();
                outline.push_back(p);
            }
            outline.pop_back();  // the other chain starts with it
        }
    }
    outlineLo = glm::vec2(std::numeric_limits<float>::max());
    outlineHi = glm::vec2(std::numeric_limits<float>::lowest());
    for (glm::vec2 p : outline) {
        outlineLo = glm::min(outlineLo, p);
        outlineHi = glm::max(outlineHi, p);
    }
}

bool ShadowCasterCulling::MayCast(const Bounds& localBounds, const glm::mat4& model) const {
    if (!finished) return true;
    if (outline.empty()) return false;
    const Bounds b = localBounds.Transformed(lightView * model);
    if (b.min.z > deepest + margin) return false;  // beyond everything seen: it shades nothing in view
    const glm::vec2 lo = glm::vec2(b.min) - margin;
    const glm::vec2 hi = glm::vec2(b.max) + margin;
    if (hi.x < outlineLo.x || hi.y < outlineLo.y || lo.x > outlineHi.x || lo.y > outlineHi.y) return false;
    // Separating axes of the outline's edges (counter-clockwise, so outward is to the right).
    for (size_t i = 0; i < outline.size(); ++i) {
        glm::vec2 a = outline[i];
        glm::vec2 e = outline[(i + 1) % outline.size()] - a;
        glm::vec2 n(e.y, -e.x);
        glm::vec2 nearest(n.x > 0.0f ? lo.x : hi.x, n.y > 0.0f ? lo.y : hi.y);
        if (glm::dot(n, nearest - a) > 0.0f) return false;
    }
    return true;
}

bool ShadowCasterCulling::MayCast(PrimitiveMesh mesh, const glm::mat4& model) const {
    return MayCast(PrimitiveBounds(mesh), model);
}

}  // namespace engine
