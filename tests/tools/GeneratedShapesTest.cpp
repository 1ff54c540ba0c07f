// The shapes of the clips whose timing the player feels: an attack lands with
// the press, and a stinger is over before the shell's player cuts it off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"
#include "tests/tools/WavFile.h"

namespace {

std::vector<double> Mono(const char* folder, const char* name, int& rate) {
    std::string error;
    const auto path = testsupport::BinaryDir() / "generated-assets" / folder / (std::string(name) + ".wav");
    const auto wav = toolstest::ReadWav(path, error);
    EXPECT_TRUE(wav) << path << ": " << error;
    rate = wav ? wav->sampleRate : 1;
    return wav ? wav->Mono() : std::vector<double>{};
}

double Peak(const std::vector<double>& x, size_t begin, size_t end) {
    double p = 0.0;
    for (size_t i = begin; i < std::min(end, x.size()); ++i)
        p = std::max(p, std::fabs(x[i]));
    return p;
}

TEST(GeneratedShapes, TheAttackIsShortAndHitsAtOnce) {
    int rate = 0;
    const auto bite = Mono("AudioClip", "Player-Attack", rate);
    ASSERT_FALSE(bite.empty());
    EXPECT_LE(static_cast<double>(bite.size()) / rate, 0.5);
    // Within 10 ms it is within 6 dB of its loudest.
    EXPECT_GE(Peak(bite, 0, static_cast<size_t>(0.010 * rate)), 0.5 * Peak(bite, 0, bite.size()));
}

TEST(GeneratedShapes, StingersDieAwayWithinTheSecondTheyAreGiven) {
    for (const char* name : {"Win", "Lost"}) {
        int rate = 0;
        const auto s = Mono("Sounds", name, rate);
        ASSERT_FALSE(s.empty()) << name;
        const size_t second = static_cast<size_t>(rate);
        EXPECT_LE(s.size(), second) << name;
        // The last 50 ms before the cut are at least 30 dB under the stinger's peak.
        const size_t end = std::min(s.size(), second);
        EXPECT_LE(Peak(s, end - static_cast<size_t>(0.05 * rate), end), Peak(s, 0, end) * 0.0316) << name;
    }
}

}  // namespace
