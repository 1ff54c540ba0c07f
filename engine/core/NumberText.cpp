#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>

namespace engine {

std::string DecimalText(float value) {
    if (!std::isfinite(value)) return "0";
    // Enough for the longest fixed form of a float (a denormal: "-0." and 45 digits).
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

std::string ShortestText(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

}  // namespace engine
