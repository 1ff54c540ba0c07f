/*
 * Repeatable noise built from one integer hash: ValueNoise blends hashed grid corners, Fractal
 * sums layers of it, and Rng steps its own state.
 */
#include "tools/worldgen/Noise.h"

#include <cmath>

namespace worldgen {

// The unsigned products wrap by design. The low 24 bits fit a float exactly, so the result stays
// below 1.
float Hash01(int i, int j, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(i) * 73856093u ^ static_cast<uint32_t>(j) * 19349663u ^ seed * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

float ValueNoise(float x, float z, float feature, uint32_t seed) {
    const float fx = x / feature, fz = z / feature;
    // Floor, not a cast, keeps cells continuous below zero: -0.5 falls in cell -1.
    const float gx = std::floor(fx), gz = std::floor(fz);
    const int i = static_cast<int>(gx), j = static_cast<int>(gz);
    auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
    const float tx = smooth(fx - gx), tz = smooth(fz - gz);
    const float a = Hash01(i, j, seed), b = Hash01(i + 1, j, seed);
    const float c = Hash01(i, j + 1, seed), d = Hash01(i + 1, j + 1, seed);
    return (a + (b - a) * tx) * (1.0f - tz) + (c + (d - c) * tx) * tz;
}

float Fractal(float x, float z, float feature, uint32_t seed, int octaves) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += ValueNoise(x, z, feature, seed + static_cast<uint32_t>(o) * 1013u) * weight;
        total += weight;
        weight *= 0.5f;
        feature *= 0.5f;
    }
    // Dividing by the summed weights keeps the range: four octaves weigh 1 + 0.5 + 0.25 + 0.125 =
    // 1.875.
    return sum / total;
}

float Rng::Next() {
    // xorshift32: plenty for scattering trees.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

}  // namespace worldgen
