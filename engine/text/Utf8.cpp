/*
 * Decodes UTF-8 into code points one sequence at a time. NextCodepoint picks the length from the
 * lead byte, checks and folds in the continuation bytes, and moves pos forward by at least one
 * byte even on bad input, which is what ends the loop in DecodeUtf8.
 */
#include "engine/text/Utf8.h"

#include <cstdint>

namespace engine {

char32_t NextCodepoint(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // The allowed range of the second byte excludes overlong forms, surrogates
    // and values above U+10FFFF, so those fail on the second byte.
    int length = 0;
    uint8_t low = 0x80, high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // A stray continuation byte or a lead that cannot start a valid sequence is consumed
        // alone.
        ++pos;
        return ReplacementCharacter;
    }
    for (int k = 1; k < length; ++k) {
        const size_t i = pos + static_cast<size_t>(k);
        if (i >= text.size()) {
            // Cut off by the end of the text: pos lands on text.size(), so decoding stops after
            // this replacement.
            pos = i;
            return ReplacementCharacter;
        }
        const uint8_t b = byte(i);
        const uint8_t lo = k == 1 ? low : 0x80;
        const uint8_t hi = k == 1 ? high : 0xBF;
        if (b < lo || b > hi) {
            pos = i;  // the offending byte starts the next sequence
            return ReplacementCharacter;
        }
        // Each continuation byte adds six bits: E4 BD A0 goes 0x4, 0x13D, 0x4F60.
        value = (value << 6) | (b & 0x3F);
    }
    pos += static_cast<size_t>(length);
    return value;
}

void DecodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    size_t pos = 0;
    while (pos < text.size())
        out.push_back(NextCodepoint(text, pos));
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    DecodeUtf8(text, out);
    return out;
}

}  // namespace engine
