#include "tools/synth/Creature.h"

#include <array>
#include <cmath>

#include "tools/synth/Filters.h"
#include "tools/synth/Oscillator.h"

namespace synth {
namespace {

// A slowly wandering random value, mostly within [-1, 1]: the natural
// unsteadiness of a throat.
class Wander {
public:
    explicit Wander(double hz) : hz(hz) {
        // Low-passing white noise keeps only a sliver of its power; scale the
        // result back up to a standard deviation of one half.
        double a = 1.0 - std::exp(-TwoPi * hz / SampleRate);
        gain = static_cast<float>(0.5 / (std::sqrt(1.0 / 3.0) * std::sqrt(a / (2.0 - a))));
    }
    float Next(Rng& rng) { return smooth.Lowpass(rng.Bipolar(), hz) * gain; }

private:
    double hz;
    float gain = 1.0f;
    OnePole smooth;
};

// The drive makes partials far above the voice; at the clip's rate they would
// fold back down as a metallic whine (a squeal's harmonics land at 8 to 11 kHz).
// So it runs at eight times the rate, and a twelfth-order filter takes all of
// it from 7.5 kHz up before it comes back down: at the clip's Nyquist frequency
// it is already 40 dB down, and what folds from further up is lower still.
class OversampledDrive {
public:
    explicit OversampledDrive(double amount) : amount(amount), norm(std::tanh(amount)) {
        // Designed at the clip's rate for an eighth of the cutoff: the same filter at eight times the
        // rate. The Butterworth's six sections.
        for (std::size_t k = 0; k < sections.size(); ++k)
            sections[k].Lowpass(CutHz / Factor, ButterworthQ[k]);
    }
    float Process(float x) {
        float y = 0.0f;
        for (int p = 1; p <= Factor; ++p) {
            const float in = previous + (x - previous) * static_cast<float>(p) / Factor;
            y = static_cast<float>(std::tanh(amount * in) / norm);
            for (Biquad& section : sections)
                y = section.Process(y);
        }
        previous = x;
        return y;
    }

private:
    static constexpr int Factor = 8;
    static constexpr double CutHz = 7500.0;
    static constexpr std::array<double, 6> ButterworthQ{0.5043, 0.5412, 0.6302, 0.8213, 1.3066, 3.8306};
    double amount;
    double norm;
    float previous = 0.0f;
    std::array<Biquad, 6> sections;
};

}  // namespace

Buffer Creature(const VoiceShape& shape, Rng& rng) {
    Buffer out(SampleCount(shape.seconds), 0.0f);
    Oscillator throat, sub, flutter(rng.Uniform());
    Wander pitchWander(6.0), flutterWander(15.0);
    std::vector<Svf> mouths(shape.formants.size());
    Svf breathTone;
    OnePole dcBlock;
    OversampledDrive drive(shape.drive);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double f = shape.pitch.At(t) * (1.0 + shape.jitter * pitchWander.Next(rng));
        if (shape.vibratoDepth > 0.0) f *= 1.0 + shape.vibratoDepth * std::sin(TwoPi * shape.vibratoHz * t);
        double rough = shape.roughness.At(t);

        // Throat: a narrow pulse is buzzier than a saw; a sub-octave gives the growl its weight.
        float voiced = throat.Pulse(f, 0.28) * 0.7f + sub.Sine(f * 0.5) * static_cast<float>(0.5 * rough);
        float flap = static_cast<float>(
            0.5 * (1.0 + flutter.Sine(shape.flutterHz * (1.0 + 0.2 * flutterWander.Next(rng)))));
        voiced *= static_cast<float>(1.0 - rough + rough * flap);
        float air = breathTone.Process(rng.Bipolar(), 1800.0, 0.5).low;
        double b = shape.breath.At(t);
        float source =
            voiced * static_cast<float>(1.0 - b) + air * static_cast<float>(b) * (0.6f + 0.4f * flap);

        float mouth = source * 0.15f;
        for (std::size_t k = 0; k < mouths.size(); ++k) {
            const Formant& fm = shape.formants[k];
            mouth += mouths[k].Process(source, fm.hz.At(t), fm.q).band * fm.gain;
        }
        float driven = drive.Process(mouth);
        out[i] = (driven - dcBlock.Lowpass(driven, 20.0)) * static_cast<float>(shape.loudness.At(t));
    }
    return out;
}

}  // namespace synth
