#pragma once

// One way in for JSON that comes from outside the program (files, the native layer, the store).
// nlohmann's parser is iterative, but copying, dumping and walking a value recurse: a text nested a
// few hundred thousand levels deep would overflow the stack long after it parsed. So the nesting is
// measured on the text first, and a text deeper than the limit is refused before it is parsed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deep enough for any scene, template, record or answer this game writes; shallow enough that
// recursing over a value of this depth is harmless.
inline constexpr int JsonMaxDepth = 256;

// Largest nesting depth of arrays and objects in `text` (strings skipped), stopping early once it
// passes `stopAbove`. A malformed text gives a depth that the parser then refuses anyway.
int JsonNestingDepth(std::string_view text, int stopAbove = JsonMaxDepth);

// Parses `text`; on failure returns nothing and sets `error` to one line saying why (too deep,
// or the parser's message). Never throws.
std::optional<nlohmann::json> ReadJson(std::string_view text, std::string& error,
                                       int maxDepth = JsonMaxDepth);

}  // namespace engine
