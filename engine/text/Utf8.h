#pragma once
// UTF-8 decoding for text layout. Text comes from scene data, translations and
// the native layer, so bad bytes must not stop a label from showing: each
// maximal invalid sequence becomes one U+FFFD, and nothing past the end of the
// input is ever read.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Decodes the code point at `pos` and moves `pos` past it. pos < text.size().
char32_t NextCodepoint(std::string_view text, size_t& pos);

// Replaces the contents of `out` (its capacity is reused).
void DecodeUtf8(std::string_view text, std::u32string& out);
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
