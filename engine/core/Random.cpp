/*
 * Turns one 64-bit seed into a repeatable stream of numbers and maps it to integers and floats.
 * Seed fills the state through SplitMix and the draws advance it through NextU64, so results
 * depend on the seed and on the order of calls.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::Seed(uint64_t seed) {
    // SplitMix gives four different words, so even seed 0 cannot leave the state all zero, where
    // NextU64 would return 0 forever.
    uint64_t x = seed;
    for (auto& s : state)
        s = SplitMix(x);
}

uint64_t Random::NextU64() {
    // xoshiro256**
    const uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps the pick uniform.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 10 the limit is 18446744073709551610, a multiple of 10; the six values from
    // there up are drawn again.
    uint64_t r;
    do {
        r = NextU64();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 random bits over [0, 2^24], so both 0 and 1 can come out.
    uint64_t r = NextU64() % ((1ull << 24) + 1);
    return static_cast<float>(r) / static_cast<float>(1ull << 24);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine
