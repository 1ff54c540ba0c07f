#pragma once
// Shapes over time: breakpoint curves for pitch, loudness and filter sweeps,
// and the usual attack/decay envelopes.
#include <initializer_list>
#include <utility>
#include <vector>

namespace synth {

// Piecewise-linear through (time, value) points; holds the first and last
// values outside them.
class Curve {
public:
    // Implicit, so a constant can stand wherever a curve is asked for.
    Curve(double constant) : points{{0.0, constant}} {}
    Curve(std::initializer_list<std::pair<double, double>> points);
    explicit Curve(std::vector<std::pair<double, double>> points);

    double At(double t) const;

private:
    std::vector<std::pair<double, double>> points;
};

// Linear rise over `attack`, then exponential fall with time constant `decay`.
double Percussive(double t, double attack, double decay);

// Rise over `attack`, fall to `sustain` over `decay`, hold until `held`, then
// fall to zero over `release`.
struct Adsr {
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.2;

    double At(double t, double held) const;
};

}  // namespace synth
