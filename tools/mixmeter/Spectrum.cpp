/*
 * Finds how much of a signal's power lies above a frequency. The signal is cut into
 * half-overlapping windowed frames, each transformed in place, and the bin powers of all frames
 * are summed before one ratio is taken, so loud frames weigh more than quiet ones.
 */
#include "tools/mixmeter/Spectrum.h"

#include <cmath>
#include <complex>
#include <cstddef>

namespace meter {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr std::size_t FrameStep = 2048;

}  // namespace

void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the input in bit-reversed order, which the in-place butterflies need; j counts with its
    // bits mirrored. With n = 8, i = 1 meets j = 4 and swaps, while i = 4 meets j = 1 and must not
    // swap back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * Pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

double EnergyShareAboveDb(const std::vector<double>& x, int rate, double hz) {
    const auto firstAbove = static_cast<std::size_t>(std::ceil(hz * FrameStep / rate));
    double above = 0.0, total = 0.0;
    std::vector<std::complex<double>> frame(FrameStep);
    for (std::size_t start = 0; start < x.size(); start += FrameStep / 2) {
        for (std::size_t i = 0; i < FrameStep; ++i) {
            const double window = 0.5 - 0.5 * std::cos(2.0 * Pi * static_cast<double>(i) / FrameStep);
            frame[i] = start + i < x.size() ? x[start + i] * window : 0.0;
        }
        Fft(frame);
        // Bin 0 is left out so that a constant offset doesn't count as energy; bins past the
        // middle only mirror these for real input.
        for (std::size_t k = 1; k <= FrameStep / 2; ++k) {
            const double p = std::norm(frame[k]);
            total += p;
            if (k >= firstAbove) above += p;
        }
    }
    if (total <= 0.0) return -200.0;
    return above > 0.0 ? 10.0 * std::log10(above / total) : -200.0;
}

}  // namespace meter
