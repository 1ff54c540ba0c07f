#include "channel/JsonValues.h"

#include <limits>

std::optional<int32_t> JsonInt32(const nlohmann::json& value) {
    // Non-negative integers parse as unsigned: reading them as signed would wrap 2^64 - 1 to -1.
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        // 2147483647 passes; 2147483648 gives nothing.
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    // Parsed text brings only negative numbers here, but JSON built in code can hold a positive
    // signed one, so both bounds are tested.
    if (value.is_number_integer()) {
        const int64_t i = value.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is not one.
size_t SequenceLength(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < lo || byte(1) > hi) return 0;
    for (size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

std::string BriefText(std::string_view text, size_t limit) {
    // Outside text may be anything: each byte that starts no well-formed character becomes U+FFFD,
    // so the log stays valid UTF-8, and a cut never splits a character.
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t length = SequenceLength(text.substr(i));
        const std::string_view piece = length > 0 ? text.substr(i, length) : "\xEF\xBF\xBD";
        if (out.size() + piece.size() > limit) return out + "…";
        out += piece;
        i += length > 0 ? length : 1;
    }
    return out;
}

std::string JsonBrief(const nlohmann::json& value) {
    if (value.is_array()) return "[" + std::to_string(value.size()) + " values]";
    if (value.is_object()) return "{" + std::to_string(value.size()) + " keys}";
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        // The quotes are added by hand and the text is not escaped.
        return "\"" + BriefText(s) + "\"";
    }
    return value.dump();
}
