#pragma once
// Value noise for the relief and the ground colours: smooth, repeatable for a seed.
#include <cstdint>

namespace worldgen {

// In [0, 1], features about `feature` units across.
float ValueNoise(float x, float z, float feature, uint32_t seed);
// Several octaves of value noise, in [0, 1].
float Fractal(float x, float z, float feature, uint32_t seed, int octaves = 4);
// A repeatable number in [0, 1) for a grid point.
float Hash01(int i, int j, uint32_t seed);

// A small random source for placement, the same on every machine.
class Rng {
public:
    explicit Rng(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float Next();  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state;
};

}  // namespace worldgen
