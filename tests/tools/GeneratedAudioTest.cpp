// The synthesised sound clips, as the game will load them from the build's
// generated-assets folder (build the target generated_assets first).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"
#include "tests/tools/WavFile.h"

namespace fs = std::filesystem;

namespace toolstest {
namespace {

// One row of expectations for a clip. The folder and name give its path, both length bounds are
// inclusive, and maxPeakDb is measured against a full scale of 0 dB.
struct Clip {
    const char* folder;
    const char* name;
    double minSeconds;
    double maxSeconds;
    double maxPeakDb;  // effects near full scale, music and ambience mixed below them
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Clip. Without it a failing parameter is printed as raw bytes.
void PrintTo(const Clip& c, std::ostream* os) {
    *os << c.folder << "/" << c.name;
}

constexpr double EffectMin = 0.1, EffectMax = 4.0;
constexpr double Loudest = -0.5, Background = -3.0;

// Every clip the game plays by name or path, and the ambient set it picks from.
const Clip OneShots[] = {
    {"AudioClip", "Player - Start1", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Player-Start2", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Player - Start3", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Level-Up", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Button-Sound", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Portal-Sound", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Player-Food-Pickup", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Player-Food-Drop", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Eat-Sound", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Drink-Sound", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Player-Attack", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Player-Swipe", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Hit-Light", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Hit-Medium", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Hit-Heavy", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Attack-Miss", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Player-Hurt", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Player-Roar", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Player-Jump", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Food-Eaten-Completely", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Player-Death", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Player - Game - Over", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Rabbit-Death", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Energy-Low", EffectMin, EffectMax, Loudest},
    {"AudioClip", "Mammoth-Death", EffectMin, EffectMax, Loudest},
    {"RandomAudioClip", "Birds", EffectMin, EffectMax, Background},
    {"RandomAudioClip", "Wind-Gust", EffectMin, EffectMax, Background},
    {"RandomAudioClip", "Distant-Roar", EffectMin, EffectMax, Background},
    {"RandomAudioClip", "Insects", EffectMin, EffectMax, Background},
    {"RandomAudioClip", "Stream", EffectMin, EffectMax, Background},
    {"RandomAudioClip", "Branch-Crack", EffectMin, EffectMax, Background},
    {"Sounds", "Button", EffectMin, EffectMax, Loudest},
    {"Sounds", "FDBtn", EffectMin, EffectMax, Loudest},
    {"Sounds", "Win", EffectMin, EffectMax, Loudest},
    {"Sounds", "Lost", EffectMin, EffectMax, Loudest},
    {"Sounds", "Voice1", EffectMin, EffectMax, Loudest},
    {"Sounds", "Voice2", EffectMin, EffectMax, Loudest},
    {"Sounds", "Voice3", EffectMin, EffectMax, Loudest},
    {"Sounds", "Voice4", EffectMin, EffectMax, Loudest},
};

const Clip Loops[] = {
    {"AudioClip", "Menu-Music", 20.0, 40.0, Background},
    {"AudioClip", "Day-Map-Music_1", 30.0, 60.0, Background},
    {"AudioClip", "Wild-Bed", 10.0, 30.0, Background},
};

fs::path GeneratedRoot() {
    return testsupport::BinaryDir() / "generated-assets";
}

// The name goes into the file name unchanged, spaces included: "Player - Start1" becomes
// AudioClip/Player - Start1.wav.
fs::path PathOf(const Clip& c) {
    return GeneratedRoot() / c.folder / (std::string(c.name) + ".wav");
}

// Converts an amplitude ratio to decibels: 1.0 gives 0 dB and 0.5 about -6 dB. Zero has no
// logarithm, so silence is pinned at -200, which fails the lower limits and still prints as a
// plain number.
double Db(double gain) {
    return gain <= 0.0 ? -200.0 : 20.0 * std::log10(gain);
}

// Takes the largest absolute sample, so negative swings count too. An empty clip gives 0, which Db
// turns into -200.
double Peak(const std::vector<double>& x) {
    double p = 0.0;
    for (double s : x)
        p = std::max(p, std::fabs(s));
    return p;
}

// Works on the half-open range from begin to end, which must lie inside x. An empty range gives 0
// instead of dividing by zero.
double Rms(const std::vector<double>& x, std::size_t begin, std::size_t end) {
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i)
        sum += x[i] * x[i];
    return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0.0;
}

// GoogleTest accepts only letters, digits and underscores here, and names must be unique within a
// suite. "Player - Start1" becomes AudioClip_Player___Start1, so two clips in one folder that
// differ only in punctuation would collide.
std::string TestName(const testing::TestParamInfo<Clip>& info) {
    std::string name = std::string(info.param.folder) + "_" + info.param.name;
    for (char& ch : name) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

// Loads the clip named by the parameter anew for each test. A fatal failure in SetUp keeps the
// test body from running, so the bodies can use wav and mono without checking that the read
// worked.
class GeneratedClip : public testing::TestWithParam<Clip> {
protected:
    void SetUp() override {
        std::string error;
        auto read = ReadWav(PathOf(GetParam()), error);
        ASSERT_TRUE(read) << PathOf(GetParam()) << ": " << error
                          << " (build the target generated_assets before the tests)";
        wav = *read;
        mono = wav.Mono();
    }

    WavFile wav;
    std::vector<double> mono;
};

void ExpectPlayableAndLevelled(const Clip& clip, const WavFile& wav, const std::vector<double>& mono) {
    EXPECT_TRUE(wav.sampleRate == 22050 || wav.sampleRate == 44100) << wav.sampleRate;
    EXPECT_TRUE(wav.channels == 1 || wav.channels == 2) << wav.channels;
    EXPECT_GE(wav.Seconds(), clip.minSeconds);
    EXPECT_LE(wav.Seconds(), clip.maxSeconds);

    bool fullScale = std::any_of(wav.samples.begin(), wav.samples.end(),
                                 [](int16_t s) { return s >= 32767 || s <= -32767; });
    EXPECT_FALSE(fullScale) << "clips";
    double peakDb = Db(Peak(mono));
    EXPECT_LE(peakDb, clip.maxPeakDb);
    // Levelled by loudness: a sparse ambience sound peaks low and is still heard.
    EXPECT_GE(peakDb, -30.0) << "too quiet to hear in the mix";
    EXPECT_GE(Db(Rms(mono, 0, mono.size())), -45.0) << "all but silent";
}

using GeneratedOneShot = GeneratedClip;

TEST_P(GeneratedOneShot, IsPlayableWithASensibleLengthAndLevel) {
    ExpectPlayableAndLevelled(GetParam(), wav, mono);
}

// A one-shot that starts or stops away from zero clicks every time it plays.
TEST_P(GeneratedOneShot, StartsAndEndsAtRest) {
    // Fatal, since front() and back() on an empty vector are undefined.
    ASSERT_FALSE(mono.empty());
    EXPECT_LE(std::fabs(mono.front()), 0.01);
    EXPECT_LE(std::fabs(mono.back()), 0.01);
}

// A fade only hides a cut: what a one-shot is doing in its last moments must
// already be dying away (a chirp or a note cut short is heard as cut).
TEST_P(GeneratedOneShot, DiesAwayBeforeItsEnd) {
    const std::size_t window = static_cast<std::size_t>(wav.sampleRate * 0.03);
    ASSERT_GT(mono.size(), 2 * window);
    double loudest = 0.0;
    for (std::size_t i = 0; i + window <= mono.size(); i += window / 2)
        loudest = std::max(loudest, Rms(mono, i, i + window));
    // The 30 ms before the last 20 (the mastering's fade-out).
    const std::size_t fade = static_cast<std::size_t>(wav.sampleRate * 0.02);
    const double last = Rms(mono, mono.size() - fade - window, mono.size() - fade);
    EXPECT_LE(Db(last), Db(loudest) - 12.0) << "loudest 30 ms at " << Db(loudest) << " dB";
}

INSTANTIATE_TEST_SUITE_P(Clips, GeneratedOneShot, testing::ValuesIn(OneShots), TestName);

using GeneratedLoop = GeneratedClip;

TEST_P(GeneratedLoop, IsPlayableWithASensibleLengthAndLevel) {
    ExpectPlayableAndLevelled(GetParam(), wav, mono);
}

// The first sample is the first thing heard when the loop starts.
TEST_P(GeneratedLoop, StartsAtRest) {
    ASSERT_FALSE(mono.empty());
    EXPECT_LE(std::fabs(mono.front()), 0.002);
}

// Played in a loop the last sample is followed by the first. Across that
// join, both the step and the bend of the wave must look like those around
// it; measured against the typical (RMS) neighbour, not the largest, since a
// note struck near the downbeat would hide a cut.
TEST_P(GeneratedLoop, WrapsWithoutAClick) {
    const std::size_t window = static_cast<std::size_t>(wav.sampleRate / 50);
    ASSERT_GT(mono.size(), 2 * window);
    std::vector<double> around(mono.end() - static_cast<std::ptrdiff_t>(window), mono.end());
    around.insert(around.end(), mono.begin(), mono.begin() + static_cast<std::ptrdiff_t>(window));
    const std::size_t join = window;  // around[join - 1] is the last sample, around[join] the first

    double stepSum = 0.0, bendSum = 0.0, stepAtJoin = 0.0, bendAtJoin = 0.0;
    std::size_t steps = 0, bends = 0;
    for (std::size_t i = 2; i < around.size(); ++i) {
        double step = std::fabs(around[i] - around[i - 1]);
        double bend = std::fabs(around[i] - 2.0 * around[i - 1] + around[i - 2]);
        if (i == join) {
            stepAtJoin = step;
        } else {
            stepSum += step * step;
            ++steps;
        }
        if (i == join || i == join + 1) {
            bendAtJoin = std::max(bendAtJoin, bend);
        } else {
            bendSum += bend * bend;
            ++bends;
        }
    }
    double typicalStep = std::sqrt(stepSum / static_cast<double>(steps));
    double typicalBend = std::sqrt(bendSum / static_cast<double>(bends));
    constexpr double Allowed = 3.0, Inaudible = 0.002;
    EXPECT_LE(stepAtJoin, std::max(Allowed * typicalStep, Inaudible)) << "typical step " << typicalStep;
    EXPECT_LE(bendAtJoin, std::max(Allowed * typicalBend, Inaudible)) << "typical bend " << typicalBend;
}

// A loop that fades out or in leaves a hole in the music each time round.
TEST_P(GeneratedLoop, KeepsItsLevelAcrossTheJoin) {
    // A quarter of a second at each end is compared with the whole clip. The factor 0.3 lets an
    // end sit about 10.5 dB below the overall level.
    const std::size_t n = mono.size(), quarter = static_cast<std::size_t>(wav.sampleRate / 4);
    double overall = Rms(mono, 0, n);
    double head = Rms(mono, 0, quarter), tail = Rms(mono, n - quarter, n);
    EXPECT_GE(head, overall * 0.3) << "head " << Db(head) << " dB, overall " << Db(overall) << " dB";
    EXPECT_GE(tail, overall * 0.3) << "tail " << Db(tail) << " dB, overall " << Db(overall) << " dB";
}

INSTANTIATE_TEST_SUITE_P(Clips, GeneratedLoop, testing::ValuesIn(Loops), TestName);

// The ambient folder is played from wholesale and the others by name: a stray
// or misnamed file is either a wrong sound in the game or a missing one.
TEST(GeneratedAudio, FoldersHoldExactlyTheExpectedClips) {
    std::map<std::string, std::set<std::string>> expected, found;
    for (const auto& list : {std::vector<Clip>(std::begin(OneShots), std::end(OneShots)),
                             std::vector<Clip>(std::begin(Loops), std::end(Loops))}) {
        for (const Clip& c : list)
            expected[c.folder].insert(c.name);
    }
    for (const auto& [folder, names] : expected) {
        const fs::path dir = GeneratedRoot() / folder;
        ASSERT_TRUE(fs::is_directory(dir)) << dir << " (build the target generated_assets before the tests)";
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() == ".wav") found[folder].insert(entry.path().stem().string());
        }
        EXPECT_EQ(found[folder], names) << folder;
    }
}

TEST(GeneratedAudio, NoTwoClipsShareTheirSound) {
    std::map<std::vector<int16_t>, std::string> seen;
    std::string error;
    for (const auto& list : {std::vector<Clip>(std::begin(OneShots), std::end(OneShots)),
                             std::vector<Clip>(std::begin(Loops), std::end(Loops))}) {
        for (const Clip& c : list) {
            auto wav = ReadWav(PathOf(c), error);
            if (!wav) {
                ADD_FAILURE() << PathOf(c) << ": " << error;
                continue;
            }
            auto [it, fresh] = seen.emplace(wav->samples, c.name);
            EXPECT_TRUE(fresh) << c.name << " sounds exactly like " << it->second;
        }
    }
}

// The clips ship inside the phone app.
TEST(GeneratedAudio, TotalSizeStaysSmall) {
    // Counts .wav files at any depth under the root, including folders the tables do not list. The
    // check above zero stops an empty folder from passing, and the ceiling is 8 MiB.
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(GeneratedRoot())) {
        if (entry.is_regular_file() && entry.path().extension() == ".wav") bytes += entry.file_size();
    }
    EXPECT_GT(bytes, 0u);
    EXPECT_LE(bytes, 8u * 1024u * 1024u);
}

}  // namespace
}  // namespace toolstest
