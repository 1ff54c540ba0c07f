#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

std::string DecimalText(float value) {
    if (!std::isfinite(value)) return "0";
    // The shortest digits come from the scientific form; the fixed form of to_chars writes every
    // digit of the binary value instead (123456789 as a float would read 123456792).
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (ec != std::errc()) return "0";
    const std::string_view sci(buf, static_cast<size_t>(end - buf));
    const size_t e = sci.find('e');
    if (e == std::string_view::npos) return "0";
    const bool negative = sci.front() == '-';
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    if (digits.find_first_not_of('0') == std::string::npos) return "0";

    // The decimal point falls after digit number exponent + 1.
    const int point = exponent + 1;
    std::string out = negative ? "-" : "";
    if (point <= 0) {
        out += "0." + std::string(static_cast<size_t>(-point), '0') + digits;
    } else if (static_cast<size_t>(point) >= digits.size()) {
        out += digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
    }
    return out;
}

std::string ShortestText(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

}  // namespace engine
