/*
 * Makes noise in two ways: a continuous stream filtered sample by sample along curves, and
 * scattered grains summed first and filtered together afterwards.
 */
#include "tools/synth/Noise.h"

#include <cmath>

#include "tools/synth/Filters.h"

namespace synth {

Buffer ShapedNoise(double seconds, NoiseBand band, const Curve& hz, double q, const Curve& level, Rng& rng) {
    Buffer out(SampleCount(seconds));
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // One random draw per sample whatever the band, so changing the band or a curve does not
        // shift later draws.
        Svf::Out f = filter.Process(rng.Bipolar(), hz.At(t), q);
        float picked = band == NoiseBand::Low ? f.low : band == NoiseBand::Band ? f.band : f.high;
        out[i] = picked * static_cast<float>(level.At(t));
    }
    return out;
}

Buffer Crackle(double seconds, int grains, double hz, double q, Rng& rng) {
    // The extra 20 ms leave room for grains that start near the end; one lasts 4 ms at most.
    Buffer raw(SampleCount(seconds) + SampleCount(0.02), 0.0f);
    for (int g = 0; g < grains; ++g) {
        // Grains bunch towards the start, where the bite or the break happens.
        double u = rng.Uniform();
        // Squaring pulls grains forward: u = 0.5 lands at a quarter of the time.
        std::size_t at = SampleCount(seconds * u * u);
        std::size_t length = SampleCount(rng.Range(0.001f, 0.004f));
        float gain = rng.Range(0.3f, 1.0f) * static_cast<float>(1.0 - 0.6 * u);
        for (std::size_t i = 0; i < length && at + i < raw.size(); ++i) {
            double w = static_cast<double>(i) / static_cast<double>(length);
            // A half-sine window fades each grain in and out, so it has no hard edge.
            raw[at + i] += rng.Bipolar() * gain * static_cast<float>(std::sin(w * Pi));
        }
    }
    Biquad body;
    body.Bandpass(hz, q);
    for (float& s : raw)
        s = body.Process(s);
    return raw;
}

}  // namespace synth
