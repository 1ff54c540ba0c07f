#pragma once
// Our own generator and range mapping, so that every build and platform
// renders the same noise and the same jitter.
#include <cstdint>
#include <string_view>

namespace synth {

class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed) {}
    // A generator whose sequence depends only on the text (a clip's name).
    static Rng FromName(std::string_view name);

    uint64_t Next();
    // In [0, 1).
    float Uniform();
    // In [-1, 1).
    float Bipolar() { return Uniform() * 2.0f - 1.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

private:
    uint64_t state;
};

}  // namespace synth
