/*
 * Three recursive filters that carry state from sample to sample, so each signal needs its own
 * instance and its samples in order. The biquad has its coefficients set beforehand and reuses
 * them, while the other two work them out from the cutoff on each call, which costs more but lets
 * the cutoff move freely.
 */
#include "tools/synth/Filters.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/Buffer.h"

namespace synth {
namespace {

// Keeps a cutoff where the filter stays stable and meaningful.
double Clamp(double hz) {
    // The upper limit stays below half the sample rate, where the tangent in Svf::Process would
    // blow up.
    return std::clamp(hz, 10.0, SampleRate * 0.45);
}

}  // namespace

void Biquad::Set(double nb0, double nb1, double nb2, double a0, double na1, double na2) {
    b0 = nb0 / a0;
    b1 = nb1 / a0;
    b2 = nb2 / a0;
    a1 = na1 / a0;
    a2 = na2 / a0;
}

void Biquad::Lowpass(double hz, double q) {
    double w = TwoPi * Clamp(hz) / SampleRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    Set((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

void Biquad::Bandpass(double hz, double q) {
    double w = TwoPi * Clamp(hz) / SampleRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    Set(alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

float Biquad::Process(float x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return static_cast<float>(y);
}

Svf::Out Svf::Process(float x, double hz, double q) {
    double g = std::tan(Pi * Clamp(hz) / SampleRate);
    // The floor on q avoids a division by zero and caps k at 20.
    double k = 1.0 / std::max(q, 0.05);
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = x - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    // The three outputs add up to the input again.
    return {static_cast<float>(v2), static_cast<float>(k * v1), static_cast<float>(x - k * v1 - v2)};
}

float OnePole::Lowpass(float x, double hz) {
    double a = 1.0 - std::exp(-TwoPi * Clamp(hz) / SampleRate);
    state += a * (x - state);
    return static_cast<float>(state);
}

}  // namespace synth
