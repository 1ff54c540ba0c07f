#pragma once
// Range checks for numbers that come from the stored record: converting a
// value that does not fit is undefined behaviour, so each is checked first.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

// Halfway from the largest float to the next power of two: from here up a double rounds to infinity.
inline constexpr double FloatRoundsToInfinity = 0x1.ffffffp127;

// The float nearest to `value`; nothing for NaN, the largest finite float of
// the same sign for values that would round to infinity.
inline std::optional<float> NearestFiniteFloat(double value) {
    if (std::isnan(value)) return std::nullopt;
    if (std::fabs(value) >= FloatRoundsToInfinity) {
        constexpr float largest = std::numeric_limits<float>::max();
        return value < 0 ? -largest : largest;
    }
    return static_cast<float>(value);
}

// Truncated toward zero and clamped to the 32-bit range; NaN gives `ifNaN`.
inline int32_t ClampToInt32(double value, int32_t ifNaN = 0) {
    if (std::isnan(value)) return ifNaN;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (value <= lo) return std::numeric_limits<int32_t>::min();
    if (value >= hi) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}
