/*
 * Builds the ground height in two stages: Natural shapes plain, hills, rim and mounds, then Height
 * cuts lakes and rivers into that result, only ever lowering it. The constructor smooths each
 * river once, so paths[i] belongs to spec.water.rivers[i], and both Height and WaterDistance rely
 * on that shared order. The model keeps a reference to the spec, which must outlive it and keep
 * its rivers unchanged. Sample calls Height at each grid point.
 */
#include "tools/worldgen/Relief.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/worldgen/Noise.h"

namespace worldgen {
namespace {

float Smoothstep(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Water sits this far below the ground's lowest shore, so the shoreline is where the carve ends;
// the bank beyond it rises out of the water as the margin where the predator wades and drinks.
constexpr float ShoreDrop = 0.5f;

// The depth of the water at t, 0 at the carve's edge and 1 at the deepest line: never deeper than
// the deepest water of the map.
float WaterDepth(float depth, float wadeDepth, float t) {
    // With depth 3 and wadeDepth 1.2 the deepest is 1.2, and t = 0.5 gives 0.5 + 0.7 * 0.5 = 0.85.
    // A lake shallower than ShoreDrop gets a flat bed at ShoreDrop.
    const float deepest = std::max(std::min(depth, wadeDepth), ShoreDrop);
    return ShoreDrop + (deepest - ShoreDrop) * Smoothstep(0.0f, 1.0f, t);
}

// Exact for a circle, otherwise an estimate with the right sign: with radii 40 and 20, a point 20
// beyond the long end gives (1.5 - 1) * 20 = 10.
float EllipseDistance(const Lake& lake, glm::vec2 p) {
    glm::vec2 d = (p - lake.center) / lake.radii;
    return (glm::length(d) - 1.0f) * std::min(lake.radii.x, lake.radii.y);
}

}  // namespace

std::vector<glm::vec2> RiverPath(const River& river) {
    // Catmull-Rom through the points, the ends repeated.
    std::vector<glm::vec2> out;
    const auto& p = river.points;
    const int n = static_cast<int>(p.size());
    for (int i = 0; i + 1 < n; ++i) {
        glm::vec2 p0 = p[static_cast<size_t>(std::max(i - 1, 0))], p1 = p[static_cast<size_t>(i)];
        glm::vec2 p2 = p[static_cast<size_t>(i + 1)], p3 = p[static_cast<size_t>(std::min(i + 2, n - 1))];
        // Points 30 apart give 5 steps. The loop stops short of t = 1, because the next span
        // starts on that same point.
        const int steps = std::max(2, static_cast<int>(glm::length(p2 - p1) / 6.0f));
        for (int s = 0; s < steps; ++s) {
            float t = static_cast<float>(s) / static_cast<float>(steps);
            float t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f *
                          ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                           (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3));
        }
    }
    // The last point starts no span, so it is added here; the river must have at least one point.
    out.push_back(p.back());
    return out;
}

ReliefModel::ReliefModel(const WorldSpec& spec) : spec(spec) {
    for (const River& r : spec.water.rivers)
        paths.push_back(RiverPath(r));
}

float ReliefModel::RiverDistance(const std::vector<glm::vec2>& path, glm::vec2 p) {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        glm::vec2 a = path[i], ab = path[i + 1] - a;
        // The floor on the divisor keeps repeated points from dividing by zero: t becomes 0 and
        // the distance is taken to a.
        float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

float ReliefModel::Natural(float x, float z) const {
    const Relief& r = spec.relief;
    const uint32_t seed = spec.seed;
    // plain holds the low x and z in x, y and the high ones in z, w; inside it dx and dz are both
    // 0.
    float dx = std::max({r.plain.x - x, x - r.plain.z, 0.0f});
    float dz = std::max({r.plain.y - z, z - r.plain.w, 0.0f});
    // Ragged edges: the hills do not follow the square.
    float d = std::sqrt(dx * dx + dz * dz);
    // Shifts the distance by up to 30 either way: at d = 10, noise of 0.3 gives -12, so the hills
    // have not begun there.
    float ragged = d > 0.0f ? (Fractal(x, z, 90.0f, seed + 5) - 0.5f) * 60.0f : 0.0f;
    float beyond = std::max(d + ragged, 0.0f) * (d > 0.0f ? 1.0f : 0.0f);
    // The view from the south looks over the low southern hills.
    float south = r.southScale + (1.0f - r.southScale) * Smoothstep(r.plain.y - 40.0f, r.plain.y + 40.0f, z);

    float h = r.plainHeight + (Fractal(x, z, r.plainFeature, seed) - 0.5f) * 2.0f * r.plainUndulation;
    float hills = Smoothstep(r.hillStart, r.hillFull, beyond) * r.hillHeight *
                  (0.35f + 0.65f * Fractal(x, z, r.hillFeature, seed + 11));
    // Folds the noise into crests: 0.5 gives 1, while 0 and 1 both give 0.
    float ridge = 1.0f - std::abs(Fractal(x, z, r.rimFeature, seed + 23) * 2.0f - 1.0f);
    float rim = Smoothstep(r.rimStart, r.rimFull, beyond) * r.rimHeight * (0.55f + 0.45f * ridge) *
                (0.75f + 0.5f * Fractal(x, z, r.rimFeature * 0.4f, seed + 31));
    // Scales only hills and rim; the plain's undulation and the mounds added below keep their full
    // height.
    h += (hills + rim) * south;
    for (const Mound& m : spec.mounds) {
        float t = glm::length(glm::vec2(x, z) - m.center) / m.radius;
        if (t < 1.0f) h += m.height * (1.0f - Smoothstep(0.0f, 1.0f, t));
    }
    return h;
}

float ReliefModel::Height(float x, float z) const {
    float h = Natural(x, z);
    const float level = spec.water.level, wade = spec.water.wadeDepth;
    const float bed = level - ShoreDrop;
    glm::vec2 p(x, z);
    for (const Lake& lake : spec.water.lakes) {
        glm::vec2 d = (p - lake.center) / lake.radii;
        float e = glm::length(d);
        // Both branches give bed at e = 1, so the shore has no step, and by e = 1.35 the target is
        // back at h.
        float target = e < 1.0f ? level - WaterDepth(lake.depth, wade, 1.0f - e * e)
                                : bed + (h - bed) * Smoothstep(1.0f, 1.35f, e);
        h = std::min(h, target);
    }
    for (size_t i = 0; i < paths.size(); ++i) {
        const River& river = spec.water.rivers[i];
        float s = RiverDistance(paths[i], p) / (river.width * 0.5f);
        // In half-widths, like s: width 20 and bank 15 give 2.5.
        float bankEnd = 1.0f + river.bank / (river.width * 0.5f);
        float target = s < 1.0f ? level - WaterDepth(river.depth, wade, 1.0f - s * s)
                                : bed + (h - bed) * Smoothstep(1.0f, bankEnd, s);
        h = std::min(h, target);
    }
    return h;
}

float ReliefModel::WaterDistance(float x, float z) const {
    glm::vec2 p(x, z);
    float best = std::numeric_limits<float>::max();
    for (const Lake& lake : spec.water.lakes)
        best = std::min(best, EllipseDistance(lake, p));
    for (size_t i = 0; i < paths.size(); ++i)
        best = std::min(best, RiverDistance(paths[i], p) - spec.water.rivers[i].width * 0.5f);
    // Without any water this stays at the largest float, which reads as far from every shore.
    return best;
}

engine::HeightField ReliefModel::Sample() const {
    engine::HeightField field;
    field.cellSize = spec.cellSize;
    // One more sample than cells, so both edges are sampled: size 2000 with cells of 4 gives 501.
    // Rounding absorbs float error in the division.
    field.samplesX = field.samplesZ = static_cast<int>(std::lround(spec.size / spec.cellSize)) + 1;
    field.heights.resize(static_cast<size_t>(field.samplesX) * field.samplesZ);
    for (int j = 0; j < field.samplesZ; ++j) {
        for (int i = 0; i < field.samplesX; ++i)
            field.At(i, j) = Height(i * spec.cellSize, j * spec.cellSize);
    }
    return field;
}

}  // namespace worldgen
