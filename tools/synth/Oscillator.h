#pragma once
// Phase-accumulating oscillators. The frequency may change every sample
// (glides, vibrato); each call advances the phase by one sample.
namespace synth {

class Oscillator {
public:
    explicit Oscillator(double startPhase = 0.0) : phase(startPhase) {}

    float Sine(double hz);
    // Band-limited at the edges, so high notes do not alias into hiss.
    float Saw(double hz);
    float Pulse(double hz, double width);
    float Triangle(double hz);

private:
    // Returns the phase of this sample and the phase step, then advances.
    double Step(double hz, double& increment);

    double phase;
};

}  // namespace synth
