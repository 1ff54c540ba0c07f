/*
 * Builds short one-shots by layering pitch glides, filtered noise, crackles and thuds at small
 * time offsets. The bite and lap helpers make one gesture, which the longer sounds repeat with
 * random spacing before any reverb goes over the whole mix. All layers draw from the caller's
 * generator, so adding or reordering a random layer changes the ones rendered after it.
 */
#include "tools/synth/FoodSounds.h"

#include <cmath>

#include "tools/synth/Drums.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Instruments.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/Reverb.h"

namespace synth {
namespace {

// A sine gliding from `fromHz` to `toHz` over `glide` seconds, struck and decaying.
Buffer Blip(double fromHz, double toHz, double glide, double decay) {
    // Four decay constants past the glide bring the level under 2% (e^-4 is about 0.018); the
    // closing fade takes out the rest.
    Buffer out(SampleCount(glide + decay * 4.0));
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double w = std::min(1.0, t / glide);
        // Interpolates by ratio, so the pitch moves evenly to the ear: halfway from 480 to 900 Hz
        // is about 657 Hz, not 690. Once w reaches 1 the pitch stays at toHz.
        double f = fromHz * std::pow(toHz / fromHz, w);
        out[i] = osc.Sine(f) * static_cast<float>(Percussive(t, 0.003, decay));
    }
    FadeEdges(out, 0.0, 0.01);
    return out;
}

// One bite: a crunch of bone and gristle over a wet squelch and a jaw thump.
Buffer Bite(float gain, Rng& rng) {
    Buffer out = Crackle(0.09, 14, 2600.0, 1.5, rng);
    // Doubled before the other layers go in, so only the crunch gets the boost.
    Scale(out, 2.0f);
    MixAt(out,
          ShapedNoise(0.14, NoiseBand::Low, Curve{{0.0, 700.0}, {0.14, 250.0}}, 1.5,
                      Curve{{0.0, 0.0}, {0.01, 0.8}, {0.14, 0.0}}, rng),
          0.0, 0.7f);
    MixAt(out, Thud(130.0, 0.15, 0.5f, rng), 0.0);
    Scale(out, gain);
    return out;
}

// A tongue-flick of water: a bubble whose pitch shoots up, and a little splash.
Buffer Lap(double baseHz, Rng& rng) {
    Buffer out = Blip(baseHz, baseHz * 2.6, 0.05, 0.03);
    MixAt(out, Blip(baseHz * 1.4, baseHz * 3.0, 0.04, 0.02), 0.03, 0.5f);
    MixAt(out,
          ShapedNoise(0.08, NoiseBand::High, 3000.0, 0.7, Curve{{0.0, 0.0}, {0.005, 0.25}, {0.08, 0.0}}, rng),
          0.0);
    return out;
}

}  // namespace

Buffer FoodPickup(Rng& rng) {
    Buffer out =
        ShapedNoise(0.2, NoiseBand::Band, 1800.0, 1.0, Curve{{0.0, 0.0}, {0.01, 0.6}, {0.18, 0.0}}, rng);
    MixAt(out, Thud(110.0, 0.2, 0.5f, rng), 0.0);
    MixAt(out, Blip(480.0, 900.0, 0.08, 0.06), 0.02, 0.6f);
    return out;
}

Buffer FoodDrop(Rng& rng) {
    Buffer out = Blip(700.0, 300.0, 0.12, 0.05);
    Scale(out, 0.45f);
    // The impact lands at 0.08 s, while the 0.12 s pitch fall is still under way. The noise below
    // shares that offset and starts at full level, so both read as one hit.
    MixAt(out, Thud(70.0, 0.45, 1.0f, rng), 0.08);
    MixAt(out, ShapedNoise(0.15, NoiseBand::Band, 1500.0, 1.0, Curve{{0.0, 0.5}, {0.15, 0.0}}, rng), 0.08);
    return out;
}

Buffer Chewing(Rng& rng) {
    Buffer out;
    double at = 0.0;
    for (float gain : {1.0f, 0.8f, 0.9f, 0.7f}) {
        MixAt(out, Bite(gain, rng), at);
        at += rng.Range(0.26f, 0.32f);
    }
    return out;
}

Buffer Lapping(Rng& rng) {
    Buffer out;
    double at = 0.0;
    for (int i = 0; i < 4; ++i) {
        MixAt(out, Lap(rng.Range(350.0f, 480.0f), rng), at);
        // A lap lasts 0.05 + 4 * 0.03 = 0.17 s, its first blip being the longest layer, so starts
        // at least 0.21 s apart leave a gap that only the reverb fills.
        at += rng.Range(0.21f, 0.25f);
    }
    return WithRoom(out, RoomShape{0.5, 0.3, 0.1f}, 0.15);
}

Buffer MealFinished(Rng& rng) {
    Buffer out = Bite(1.0f, rng);
    // A contented two-note "done".
    MixAt(out, Mallet(MidiToHz(79), 0.7, 0.7f), 0.18, 0.8f);
    MixAt(out, Mallet(MidiToHz(84), 0.8, 0.8f), 0.32, 0.8f);
    return WithRoom(out, RoomShape{0.7, 0.4, 0.18f}, 0.3);
}

}  // namespace synth
