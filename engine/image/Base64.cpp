/*
 * Converts between bytes and Base64 text in groups of three bytes and four characters, packing
 * each group into a 24-bit number. Decoding looks characters up in a reverse table built at
 * compile time from the alphabet that encoding uses, so the two directions cannot drift apart.
 */
#include "engine/image/Base64.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t Invalid = -1;

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    // One entry for each byte value, so any character cast to uint8_t is a valid index.
    std::array<int8_t, 256> table{};
    for (auto& v : table)
        v = Invalid;
    for (int i = 0; i < 64; ++i)
        table[static_cast<uint8_t>(Alphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto Decode = MakeDecodeTable();
}  // namespace

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    // A non-empty text has at least four characters here, so the second to last exists.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t group = 0; group < text.size(); group += 4) {
        const bool last = group + 4 == text.size();
        const size_t used = last ? 4 - padding : 4;
        uint32_t bits = 0;
        for (size_t i = 0; i < 4; ++i) {
            // Padding places count as zero bits.
            int8_t value = 0;
            if (i < used) {
                value = Decode[static_cast<uint8_t>(text[group + i])];
                if (value == Invalid) return std::nullopt;  // includes a stray '='
            }
            bits = (bits << 6) | static_cast<uint32_t>(value);
        }
        // A canonical encoder leaves the bits beyond the last byte zero.
        if (padding == 2 && last && (bits & 0xFFFF) != 0) return std::nullopt;
        // With one '=', the low 8 bits belong to no byte: "TWE=" gives 0x4D6100 and passes, while
        // "TWF=" gives 0x4D6140 and is refused.
        if (padding == 1 && last && (bits & 0xFF) != 0) return std::nullopt;
        out.push_back(static_cast<uint8_t>(bits >> 16));
        if (used > 2) out.push_back(static_cast<uint8_t>(bits >> 8));
        if (used > 3) out.push_back(static_cast<uint8_t>(bits));
    }
    return out;
}

std::string Base64Encode(std::span<const uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need 6 / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t bits = static_cast<uint32_t>(bytes[i]) << 16;
        if (n > 1) bits |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) bits |= bytes[i + 2];
        out.push_back(Alphabet[(bits >> 18) & 63]);
        out.push_back(Alphabet[(bits >> 12) & 63]);
        out.push_back(n > 1 ? Alphabet[(bits >> 6) & 63] : '=');
        out.push_back(n > 2 ? Alphabet[bits & 63] : '=');
    }
    return out;
}

}  // namespace engine
