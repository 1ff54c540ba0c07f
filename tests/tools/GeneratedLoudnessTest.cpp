// How loud the synthesised clips are against each other, as they play (both
// channels): what matters is heard over what accompanies it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestPaths.h"
#include "tests/tools/WavFile.h"
#include "tools/mixmeter/Loudness.h"

namespace {

meter::Signal Played(const char* folder, const char* name) {
    std::string error;
    const auto path = testsupport::BinaryDir() / "generated-assets" / folder / (std::string(name) + ".wav");
    const auto wav = toolstest::ReadWav(path, error);
    EXPECT_TRUE(wav) << path << ": " << error;
    std::vector<float> mono;
    if (wav) {
        for (double v : wav->Mono())
            mono.push_back(static_cast<float>(v));
    }
    return meter::DualMono(mono, wav ? wav->sampleRate : 22050);
}

double Effect(const char* folder, const char* name) {
    return meter::MaxMomentaryLufs(Played(folder, name));
}

TEST(GeneratedLoudness, TheMomentsThatMatterStandAboveTheRestAndButtonsBelow) {
    const double attack = Effect("AudioClip", "Player-Attack");
    EXPECT_NEAR(attack, -18.0, 1.0);
    struct Case {
        const char* folder;
        const char* name;
        double minAbove;  // LU above the attack (negative: at least that far below)
        double maxAbove;
    };
    const Case cases[] = {
        {"AudioClip", "Level-Up", 3.0, 6.0},
        {"AudioClip", "Player-Death", 3.0, 6.0},
        {"AudioClip", "Mammoth-Death", 3.0, 6.0},
        {"Sounds", "Lost", 3.0, 6.0},
        {"AudioClip", "Rabbit-Death", -5.0, -1.0},  // the prey is some way off: under the hunter
        {"AudioClip", "Player-Jump", -2.0, 1.0},
        {"AudioClip", "Player-Swipe", -1.0, 1.0},
        {"AudioClip", "Player-Hurt", 0.0, 3.0},  // bitten: heard through the fight
        {"AudioClip", "Player-Roar", 1.0, 4.0},
        // Heard with the attack: a blow is never lost under it, a miss barely adds to it.
        {"AudioClip", "Hit-Heavy", -1.0, 1.0},
        {"AudioClip", "Hit-Light", -6.0, -3.0},
        {"AudioClip", "Attack-Miss", -10.0, -5.0},
        {"AudioClip", "Button-Sound", -20.0, -6.0},
        {"Sounds", "Button", -20.0, -6.0},
        {"RandomAudioClip", "Birds", -14.0, -6.0},
        {"RandomAudioClip", "Branch-Crack", -14.0, -6.0},
    };
    for (const Case& c : cases) {
        const double above = Effect(c.folder, c.name) - attack;
        EXPECT_GE(above, c.minAbove) << c.name;
        EXPECT_LE(above, c.maxAbove) << c.name;
    }
    // A hare is not a mammoth: the blow grows with the weight behind it.
    const double light = Effect("AudioClip", "Hit-Light"), medium = Effect("AudioClip", "Hit-Medium"),
                 heavy = Effect("AudioClip", "Hit-Heavy");
    EXPECT_GE(medium - light, 2.0);
    EXPECT_GE(heavy - medium, 2.0);
}

TEST(GeneratedLoudness, TheMusicSitsUnderTheEffectsAndTheAmbienceUnderTheMusic) {
    for (const char* name : {"Menu-Music", "Day-Map-Music_1"})
        EXPECT_NEAR(meter::IntegratedLufs(Played("AudioClip", name)), -23.0, 1.0) << name;
    // The wild's bed is heard under the music, not over it.
    const double bed = meter::IntegratedLufs(Played("AudioClip", "Wild-Bed"));
    EXPECT_LE(bed, -23.0 - 6.0);
    EXPECT_GE(bed, -23.0 - 12.0);
    // One ambience sound is not lost against another, nor in the bed it plays over.
    const double birds = Effect("RandomAudioClip", "Birds");
    for (const char* name : {"Birds", "Wind-Gust", "Distant-Roar", "Insects", "Stream", "Branch-Crack"}) {
        const double level = Effect("RandomAudioClip", name);
        EXPECT_NEAR(level, birds, 2.0) << name;
        EXPECT_GE(level - bed, 4.0) << name;
        EXPECT_LE(level, -23.0) << name;  // and under the music
    }
}

}  // namespace
