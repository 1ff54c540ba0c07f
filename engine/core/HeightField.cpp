/*
 * Answers height, normal and range queries on a grid of heights, and fills such a grid with
 * layered noise. Sample blends the four grid points around a position, and Normal takes its slopes
 * from Sample. GenerateHeightField sums octaves of ValueNoise, whose lattice values come from
 * Hash, so equal shapes give equal fields.
 */
#include "engine/core/HeightField.h"

#include <algorithm>
#include <cmath>

namespace engine {

float HeightField::MinHeight() const {
    return heights.empty() ? 0.0f : *std::min_element(heights.begin(), heights.end());
}

float HeightField::MaxHeight() const {
    return heights.empty() ? 0.0f : *std::max_element(heights.begin(), heights.end());
}

float HeightField::Sample(float x, float z) const {
    // With fewer than two samples along an axis there is no cell to blend across, so the field
    // counts as flat.
    if (samplesX < 2 || samplesZ < 2) return heights.empty() ? 0.0f : heights.front();
    // NaN passes a clamp, and turning it into an index would be undefined.
    auto cell = [this](float v, int samples) {
        const float f = v / cellSize;
        return std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, static_cast<float>(samples - 1));
    };
    float fx = cell(x, samplesX);
    float fz = cell(z, samplesZ);
    // The last cell also serves the far edge: with 129 samples, fx = 128 gives i = 127 and tx = 1,
    // so i + 1 stays inside the grid.
    int i = std::min(static_cast<int>(fx), samplesX - 2);
    int j = std::min(static_cast<int>(fz), samplesZ - 2);
    float tx = fx - i, tz = fz - j;
    float a = glm::mix(At(i, j), At(i + 1, j), tx);
    float b = glm::mix(At(i, j + 1), At(i + 1, j + 1), tx);
    return glm::mix(a, b, tz);
}

glm::vec3 HeightField::Normal(float x, float z) const {
    float e = cellSize;
    float hl = Sample(x - e, z), hr = Sample(x + e, z);
    float hd = Sample(x, z - e), hu = Sample(x, z + e);
    // The slope times -2e on x and z, with 2e on y, is the surface normal before scaling, so no
    // division is needed.
    return glm::normalize(glm::vec3(hl - hr, 2.0f * e, hd - hu));
}

namespace {

float Hash(int x, int z, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Unsigned arithmetic wraps by definition, and 24 bits fit a float exactly, so the result lies
    // in 0 to 1, both included.
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

float ValueNoise(float x, float z, uint32_t seed) {
    // Beyond this a float has no fraction left to smooth, and floor() may not fit an int.
    constexpr float Range = 16777216.0f;
    // Written as a negated "less than" so that NaN also ends up here.
    if (!(std::abs(x) < Range && std::abs(z) < Range)) return 0.0f;
    int xi = static_cast<int>(std::floor(x)), zi = static_cast<int>(std::floor(z));
    float tx = x - xi, tz = z - zi;
    // Smoothstep keeps the hills free of creases.
    tx = tx * tx * (3 - 2 * tx);
    tz = tz * tz * (3 - 2 * tz);
    float a = glm::mix(Hash(xi, zi, seed), Hash(xi + 1, zi, seed), tx);
    float b = glm::mix(Hash(xi, zi + 1, seed), Hash(xi + 1, zi + 1, seed), tx);
    return glm::mix(a, b, tz);
}

}  // namespace

HeightField GenerateHeightField(const TerrainShape& shape) {
    HeightField field;
    field.samplesX = field.samplesZ = std::max(shape.samples, 2);
    field.cellSize = shape.cellSize;
    field.heights.resize(static_cast<size_t>(field.samplesX) * field.samplesZ);
    for (int j = 0; j < field.samplesZ; ++j) {
        for (int i = 0; i < field.samplesX; ++i) {
            // Noise lattice points lie featureSize apart: at the default 8 and 160, every 20th
            // sample falls on one.
            float x = i * shape.cellSize / shape.featureSize;
            float z = j * shape.cellSize / shape.featureSize;
            float h = 0.0f, amplitude = 1.0f, total = 0.0f, frequency = 1.0f;
            for (int o = 0; o < std::max(shape.octaves, 1); ++o) {
                h += amplitude * ValueNoise(x * frequency, z * frequency, shape.seed + o * 101u);
                total += amplitude;
                amplitude *= 0.5f;
                frequency *= 2.0f;
            }
            // Dividing by the summed amplitudes (1.875 for four octaves) keeps heights between 0
            // and heightScale, whatever the octave count.
            field.At(i, j) = h / total * shape.heightScale;
        }
    }
    return field;
}

}  // namespace engine
