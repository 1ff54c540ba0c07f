#pragma once
// Numbers typed by people (flags, script lines): the whole text or nothing.
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

// The text as a T, or nothing when anything else is in it (blanks, a sign where none fits, a unit),
// it does not fit T, or it is no finite number ("nan" and "inf" read as numbers otherwise).
template <class T>
requires std::is_arithmetic_v<T> std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace engine
