/*
 * Turns a running phase in [0, 1) into waveforms; Saw and Pulse also correct the samples beside
 * their jumps with PolyBlep.
 */
#include "tools/synth/Oscillator.h"

#include <cmath>

#include "tools/synth/Buffer.h"

namespace synth {
namespace {

// Smooths the jump of a discontinuous wave over one sample on each side.
double PolyBlep(double t, double dt) {
    // A frequency of zero gives a zero step, which must not reach the divisions below.
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double Oscillator::Step(double hz, double& increment) {
    increment = std::fabs(hz) / SampleRate;
    double now = phase;
    phase += increment;
    // Floor, not a single subtraction, keeps the phase in range even when a step exceeds one
    // cycle.
    phase -= std::floor(phase);
    return now;
}

float Oscillator::Sine(double hz) {
    double dt = 0.0;
    return static_cast<float>(std::sin(TwoPi * Step(hz, dt)));
}

float Oscillator::Saw(double hz) {
    double dt = 0.0;
    double t = Step(hz, dt);
    return static_cast<float>(2.0 * t - 1.0 - PolyBlep(t, dt));
}

float Oscillator::Pulse(double hz, double width) {
    double dt = 0.0;
    double t = Step(hz, dt);
    double value = t < width ? 1.0 : -1.0;
    // Phase counted from the falling edge: with width 0.25, t = 0.25 gives 1.0, which wraps to 0.
    double falling = t + (1.0 - width);
    value += PolyBlep(t, dt) - PolyBlep(falling - std::floor(falling), dt);
    return static_cast<float>(value);
}

float Oscillator::Triangle(double hz) {
    double dt = 0.0;
    double t = Step(hz, dt);
    // Runs from -1 up to 1 at half phase and back, with no jump to smooth.
    return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
}

}  // namespace synth
