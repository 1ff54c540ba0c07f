/*
 * Synthesises each drum from a decaying sine, filtered noise or both, and applies velocity last as
 * a plain gain, so a softer hit has the same tone as a loud one. The sines start sharp and settle
 * exponentially on their resting pitch, which gives the sense of a struck skin. An exponential
 * decay never reaches zero, so the hits with a sine fade out their last few hundredths of a second
 * to avoid a click.
 */
#include "tools/synth/Drums.h"

#include <cmath>

#include "tools/synth/Envelope.h"
#include "tools/synth/Filters.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Oscillator.h"

namespace synth {

Buffer Kick(float velocity) {
    Buffer out(SampleCount(0.45));
    Oscillator body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // Falls from 158 Hz at the strike towards 48; after 0.035 s it is near 88.
        double f = 48.0 + 110.0 * std::exp(-t / 0.035);
        out[i] = body.Sine(f) * static_cast<float>(Percussive(t, 0.002, 0.16));
    }
    FadeEdges(out, 0.0, 0.05);
    Scale(out, velocity);
    return out;
}

Buffer Tom(double hz, float velocity, Rng& rng) {
    Buffer out(SampleCount(0.6));
    Oscillator body, overtone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // Both partials share the bend and so keep their ratio of 1.58. A 75 Hz tom starts at
        // about 109 Hz.
        double bend = 1.0 + 0.45 * std::exp(-t / 0.03);
        out[i] = body.Sine(hz * bend) * static_cast<float>(Percussive(t, 0.002, 0.17)) +
                 overtone.Sine(hz * 1.58 * bend) * static_cast<float>(0.3 * Percussive(t, 0.002, 0.06));
    }
    MixAt(out, ShapedNoise(0.05, NoiseBand::Band, hz * 3.0, 1.5, Curve{{0.0, 0.5}, {0.04, 0.0}}, rng), 0.0);
    FadeEdges(out, 0.0, 0.05);
    Scale(out, velocity);
    return out;
}

Buffer Shaker(float velocity, Rng& rng) {
    // No FadeEdges is needed, because the envelope is zero at the start and again from 0.11 s.
    Buffer out =
        ShapedNoise(0.12, NoiseBand::Band, 6500.0, 1.3, Curve{{0.0, 0.0}, {0.012, 1.0}, {0.11, 0.0}}, rng);
    Scale(out, velocity);
    return out;
}

Buffer Slap(float velocity, Rng& rng) {
    Buffer out =
        ShapedNoise(0.18, NoiseBand::Band, 1100.0, 1.4, Curve{{0.0, 1.0}, {0.06, 0.15}, {0.17, 0.0}}, rng);
    Oscillator skin;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        out[i] += 0.6f * skin.Sine(230.0 * (1.0 + 0.2 * std::exp(-t / 0.02))) *
                  static_cast<float>(Percussive(t, 0.001, 0.05));
    }
    FadeEdges(out, 0.0, 0.03);
    Scale(out, velocity);
    return out;
}

Buffer Thud(double hz, double seconds, float velocity, Rng& rng) {
    Buffer out(SampleCount(seconds));
    Oscillator body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double f = hz * (1.0 + 1.2 * std::exp(-t / 0.04));
        // Tying the decay to the length leaves about 3.6% of the level at the end whatever the
        // duration, which the fade then removes.
        out[i] = body.Sine(f) * static_cast<float>(Percussive(t, 0.003, seconds * 0.3));
    }
    // Dirt and dust thrown up by the impact.
    MixAt(out,
          ShapedNoise(seconds * 0.6, NoiseBand::Low, Curve{{0.0, 900.0}, {seconds * 0.5, 200.0}}, 0.7,
                      Curve{{0.0, 0.0}, {0.005, 0.8}, {seconds * 0.5, 0.0}}, rng),
          0.0);
    FadeEdges(out, 0.0, 0.05);
    Scale(out, velocity);
    return out;
}

}  // namespace synth
