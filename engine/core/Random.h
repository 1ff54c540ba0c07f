#pragma once
// The one seedable source of random numbers. The same seed gives the same
// sequence on every run (the generator and the range mapping are our own,
// not the standard library's implementation-defined distributions).
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    // Integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // Float in [min, max] (both ends reachable).
    float Range(float min, float max);
    // Float in [0, 1].
    float Value();
    uint64_t NextU64();

private:
    uint64_t state[4] = {};
};

}  // namespace engine
