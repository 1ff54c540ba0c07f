#pragma once
// Filters for subtractive sounds. The state-variable filter takes a new
// cutoff every sample, which sweeps, formants and wah shapes need.
namespace synth {

class Biquad {
public:
    void Lowpass(double hz, double q);
    // A gain of 1 at the centre frequency.
    void Bandpass(double hz, double q);
    float Process(float x);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double z1 = 0.0, z2 = 0.0;
};

class Svf {
public:
    struct Out {
        float low;
        float band;  // gain 1 at the centre frequency
        float high;
    };
    Out Process(float x, double hz, double q);

private:
    double ic1 = 0.0, ic2 = 0.0;
};

class OnePole {
public:
    float Lowpass(float x, double hz);
    float Highpass(float x, double hz) { return x - Lowpass(x, hz); }

private:
    double state = 0.0;
};

}  // namespace synth
