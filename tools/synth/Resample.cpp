#include "tools/synth/Resample.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace synth {
namespace {

// 193 taps, Blackman window: 74 dB down from 11 kHz, flat to about 9.7 kHz.
constexpr int HalfTaps = 96;
constexpr double Cutoff = 10350.0 / DeviceRate;  // cycles per output sample

std::array<double, 2 * HalfTaps + 1> Taps() {
    std::array<double, 2 * HalfTaps + 1> h{};
    const double n = static_cast<double>(h.size() - 1);
    for (std::size_t i = 0; i < h.size(); ++i) {
        const double k = static_cast<double>(i) - HalfTaps;
        const double sinc = k == 0.0 ? 2.0 * Cutoff : std::sin(TwoPi * Cutoff * k) / (Pi * k);
        const double w = 0.42 - 0.5 * std::cos(TwoPi * static_cast<double>(i) / n) +
                         0.08 * std::cos(2.0 * TwoPi * static_cast<double>(i) / n);
        // Twice the gain: half of the stuffed samples are zeros.
        h[i] = 2.0 * sinc * w;
    }
    return h;
}

}  // namespace

Buffer UpsampleTwice(const Buffer& in) {
    static const auto h = Taps();
    const std::ptrdiff_t inSize = static_cast<std::ptrdiff_t>(in.size());
    Buffer out(2 * in.size(), 0.0f);
    for (std::ptrdiff_t m = 0; m < static_cast<std::ptrdiff_t>(out.size()); ++m) {
        double sum = 0.0;
        // Only the stuffed positions that hold an input sample count: those of m - k's parity.
        for (std::ptrdiff_t k = -HalfTaps; k <= HalfTaps; ++k) {
            const std::ptrdiff_t at = m - k;
            if (at < 0 || at % 2 != 0 || at / 2 >= inSize) continue;
            sum += h[static_cast<std::size_t>(k + HalfTaps)] * in[static_cast<std::size_t>(at / 2)];
        }
        out[static_cast<std::size_t>(m)] = static_cast<float>(sum);
    }
    return out;
}

}  // namespace synth
