#include "tools/synth/Rng.h"

namespace synth {

Rng Rng::FromName(std::string_view name) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return Rng(hash);
}

uint64_t Rng::Next() {
    // splitmix64: every seed, zero included, gives a full-quality sequence.
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

float Rng::Uniform() {
    return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

}  // namespace synth
