#pragma once
// Base64 with the standard alphabet (A-Z a-z 0-9 + /) and '=' padding.
// Decoding is strict: every character must be in the alphabet (no spaces or
// line breaks), the length a multiple of 4, padding only at the end and only
// where it belongs, and the unused bits of the last character zero. Anything
// else gives nullopt, so a damaged payload is never half-decoded.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);
std::string Base64Encode(std::span<const uint8_t> bytes);

}  // namespace engine
