// The synthesiser's voice model, stage by stage.
#include <gtest/gtest.h>

#include <vector>

#include "tools/mixmeter/Spectrum.h"
#include "tools/synth/Buffer.h"
#include "tools/synth/Creature.h"
#include "tools/synth/Rng.h"

namespace {

std::vector<double> Doubles(const synth::Buffer& b) {
    return {b.begin(), b.end()};
}

// Every cry goes through a saturating drive. What it makes above the clip's Nyquist frequency must
// be gone before it comes down to the clip's rate, or it folds back as a metallic whine; the top of
// the band, above the stage's filter, shows what came through. The shapes are the harshest the game
// uses: a small animal's high squeal and a trumpeting cry, both driven hard.
TEST(SynthVoice, TheDriveLeavesNothingToFoldBack) {
    struct Case {
        const char* name;
        synth::Curve pitch;
        double drive;
        std::vector<synth::Formant> formants;
    };
    const Case cases[] = {
        {"squeal",
         synth::Curve{{0.0, 900.0}, {0.1, 1500.0}, {0.4, 700.0}},
         2.5,
         {{1800.0, 4.0, 1.0f}, {3200.0, 5.0, 0.5f}}},
        {"trumpet",
         synth::Curve{{0.0, 380.0}, {0.2, 600.0}, {0.4, 420.0}},
         3.0,
         {{800.0, 6.0, 1.0f}, {1500.0, 7.0, 0.8f}, {2800.0, 8.0, 0.4f}}},
    };
    for (const Case& c : cases) {
        synth::VoiceShape shape;
        shape.seconds = 0.4;
        shape.pitch = c.pitch;
        shape.loudness = synth::Curve{{0.0, 0.0}, {0.02, 1.0}, {0.38, 1.0}, {0.4, 0.0}};  // no edge to splash
        shape.roughness = 0.3;
        shape.breath = 0.3;
        shape.drive = c.drive;
        shape.formants = c.formants;
        synth::Rng rng = synth::Rng::FromName(c.name);
        const synth::Buffer cry = synth::Creature(shape, rng);
        EXPECT_LE(meter::EnergyShareAboveDb(Doubles(cry), synth::SampleRate, 0.43 * synth::SampleRate), -60.0)
            << c.name;
    }
}

}  // namespace
