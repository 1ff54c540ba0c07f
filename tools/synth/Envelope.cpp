/*
 * Provides the time-based control values for the synth: breakpoint curves, a percussive hit shape
 * and a held-note envelope. All are pure functions of time once built, so they can be sampled in
 * any order.
 */
#include "tools/synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace synth {

Curve::Curve(std::initializer_list<std::pair<double, double>> list)
    : Curve(std::vector<std::pair<double, double>>(list)) {}

Curve::Curve(std::vector<std::pair<double, double>> list) : points(std::move(list)) {
    if (points.empty()) points.push_back({0.0, 0.0});
    // The stable sort keeps points with equal times in their given order, so a pair inside the
    // curve makes a step: from {1, 2}, {1, 5} the value nears 2 before t = 1 and is 5 at it.
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

double Curve::At(double t) const {
    if (t <= points.front().first) return points.front().second;
    if (t >= points.back().first) return points.back().second;
    // The two checks above guarantee a point on either side of t, so next - 1 is valid.
    auto next = std::upper_bound(points.begin(), points.end(), t,
                                 [](double value, const auto& p) { return value < p.first; });
    auto prev = next - 1;
    double span = next->first - prev->first;
    if (span <= 0.0) return next->second;
    double w = (t - prev->first) / span;
    return prev->second + (next->second - prev->second) * w;
}

double Percussive(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double Adsr::At(double t, double held) const {
    if (t < 0.0) return 0.0;
    auto level = [this](double u) {
        if (u < attack) return u / attack;
        double d = (u - attack) / std::max(decay, 1e-6);
        // After one decay time 5% of the drop remains: with sustain 0.8 the level is about 0.81.
        return sustain + (1.0 - sustain) * std::exp(-3.0 * d);
    };
    if (t < held) return level(t);
    double r = (t - held) / std::max(release, 1e-6);
    if (r >= 1.0) return 0.0;
    // A raised-cosine release has no corner where it starts or ends.
    return level(held) * 0.5 * (1.0 + std::cos(r * 3.14159265358979323846));
}

}  // namespace synth
