/*
 * Narrows JSON integers to 32 bits without wrapping and shortens values for the log.
 */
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

std::string BriefText(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // With limit 4, the 5 bytes of "abcé" would be cut inside the é; stepping back to 3 gives
    // "abc…". The mark comes on top of the limit.
    size_t cut = limit;
    // Never split a UTF-8 sequence: back off over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "…";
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
