/*
 * Renders single notes, and one chord voice, into fresh buffers. The struck bars are sums of sine
 * partials that die away at their own rates; the sustained and plucked voices run oscillators
 * sample by sample, shaped by an envelope and, in the saw voices, by a low-pass whose cutoff
 * follows the note's loudness or age. Held voices add their release to the buffer's length, so a
 * note outlasts its held time.
 */
#include "tools/synth/Instruments.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/Envelope.h"
#include "tools/synth/Filters.h"
#include "tools/synth/Oscillator.h"

namespace synth {
namespace {

struct Partial {
    double ratio;
    double gain;
    double decay;  // seconds of time constant
};

// Sums decaying sine partials; those above the band limit are left out.
Buffer Additive(double hz, double seconds, const std::vector<Partial>& partials, double attack) {
    Buffer out(SampleCount(seconds), 0.0f);
    for (const Partial& p : partials) {
        double f = hz * p.ratio;
        // Partials too near half the sample rate would fold back as false lower tones.
        if (f > SampleRate * 0.45) continue;
        Oscillator osc;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] += static_cast<float>(p.gain * Percussive(TimeOf(i), attack, p.decay)) * osc.Sine(f);
        }
    }
    return out;
}

}  // namespace

double MidiToHz(double midi) {
    // Twelve semitones double the pitch: 69 gives 440 Hz, 57 gives 220 and 81 gives 880.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

Buffer Mallet(double hz, double ringSeconds, float velocity) {
    double v = velocity;
    // Velocity counts twice for the two highest partials, here and in Scale below, so soft strokes
    // are duller as well as quieter. At 0.5 the 3.93 partial ends up at 0.25 * 0.5 * 0.5 = 0.0625.
    Buffer out = Additive(hz, ringSeconds,
                          {{1.0, 1.0, ringSeconds * 0.35},
                           {3.93, 0.25 * v, 0.09},
                           {9.54, 0.07 * v, 0.03},
                           {2.0, 0.08, ringSeconds * 0.2}},
                          0.002);
    FadeEdges(out, 0.0, 0.03);
    Scale(out, velocity);
    return out;
}

Buffer Chime(double hz, double ringSeconds, float velocity) {
    Buffer out = Additive(hz, ringSeconds,
                          {{1.0, 1.0, ringSeconds * 0.4},
                           {1.003, 0.35, ringSeconds * 0.35},  // slow beat, the shimmer
                           {2.756, 0.42, ringSeconds * 0.18},
                           {5.404, 0.2, ringSeconds * 0.08},
                           {8.933, 0.08, ringSeconds * 0.04}},
                          0.001);
    // The main partial still has about 8% of its level when the buffer ends (exp(-1 / 0.4));
    // without the fade the cut would click.
    FadeEdges(out, 0.0, 0.05);
    Scale(out, velocity);
    return out;
}

Buffer Pad(const std::vector<double>& hz, double heldSeconds, double releaseSeconds, Rng& rng) {
    Buffer out(SampleCount(heldSeconds + releaseSeconds), 0.0f);
    Adsr shape{0.9, 0.8, 0.8, releaseSeconds};
    for (double f : hz) {
        for (double cents : {-7.0, 6.0}) {
            Oscillator osc(rng.Uniform());
            double detuned = f * std::pow(2.0, cents / 1200.0);
            Svf tone;
            for (std::size_t i = 0; i < out.size(); ++i) {
                double t = TimeOf(i);
                double env = shape.At(t, heldSeconds);
                double cutoff = 500.0 + 700.0 * env + f * 1.5;
                float s = tone.Process(osc.Saw(detuned), cutoff, 0.7).low;
                // Dividing by the number of notes keeps large chords from growing louder. An empty
                // chord never gets here and leaves silence.
                out[i] += s * static_cast<float>(env / hz.size());
            }
        }
    }
    return out;
}

Buffer Flute(double hz, double heldSeconds, float velocity, Rng& rng) {
    constexpr double Release = 0.15;
    Buffer out(SampleCount(heldSeconds + Release), 0.0f);
    Adsr shape{0.06, 0.2, 0.85, Release};
    Oscillator osc;
    Svf breath;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double env = shape.At(t, heldSeconds);
        // Lands on the note from slightly below; vibrato only on held notes.
        double scoop = -0.02 * std::exp(-t / 0.03);
        // No vibrato for the first 0.25 s, then it grows to its full 0.6% by 0.55 s.
        double vibrato = 0.006 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0) * std::sin(TwoPi * 5.2 * t);
        double f = hz * (1.0 + scoop + vibrato);
        float body = osc.Sine(f);
        // The square of a sine averages one half, so 0.18 of it adds a constant 0.09; subtracting
        // that leaves only the tone an octave up.
        float tone = body + 0.18f * body * body - 0.09f;  // a touch of second harmonic
        float air = breath.Process(rng.Bipolar(), f * 2.0, 4.0).band;
        out[i] = static_cast<float>(env) * (tone * 0.9f + air * 0.35f) * velocity;
    }
    return out;
}

Buffer Horn(double hz, double heldSeconds, float velocity) {
    constexpr double Release = 0.25;
    Buffer out(SampleCount(heldSeconds + Release), 0.0f);
    Adsr shape{0.07, 0.3, 0.75, Release};
    Oscillator a, b(0.37);
    Svf tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double env = shape.At(t, heldSeconds);
        double f = hz * (1.0 - 0.015 * std::exp(-t / 0.05));
        float raw = 0.6f * a.Saw(f) + 0.4f * b.Saw(f * 1.003);
        // The cutoff climbs with the envelope from 1.3 times the pitch to 5.8 times at full
        // velocity, so louder notes let more overtones through.
        double cutoff = hz * (1.3 + 4.5 * env * velocity);
        out[i] = tone.Process(raw, cutoff, 0.9).low * static_cast<float>(env) * velocity;
    }
    return out;
}

Buffer PluckBass(double hz, double heldSeconds, float velocity) {
    constexpr double Release = 0.08;
    Buffer out(SampleCount(heldSeconds + Release), 0.0f);
    Oscillator saw, sub;
    Svf tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double env = Percussive(t, 0.004, 0.4);
        // After the held time a half cosine takes the note to zero over Release. The min stops the
        // cosine from rising again should a sample fall past the end.
        if (t > heldSeconds) env *= 0.5 * (1.0 + std::cos(std::min(1.0, (t - heldSeconds) / Release) * Pi));
        double cutoff = hz * 2.0 + 1300.0 * std::exp(-t / 0.1) * velocity;
        // The sine bypasses the filter, so the fundamental stays firm while the saw darkens.
        float s = tone.Process(saw.Saw(hz), cutoff, 1.1).low * 0.7f + sub.Sine(hz) * 0.5f;
        out[i] = s * static_cast<float>(env) * velocity;
    }
    return out;
}

}  // namespace synth
