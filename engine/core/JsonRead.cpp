/*
 * Guards the JSON parser with a flat scan of the text. ReadJson has the scan count open brackets
 * and hands the text on only when the count stays within the limit; both a text that is too deep
 * and a malformed one come back as an empty optional with the error set.
 */
#include "engine/core/JsonRead.h"

namespace engine {
namespace {
constexpr size_t JsonErrorLength = 200;
}

int JsonNestingDepth(std::string_view text, int stopAbove) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    // With stopAbove 2, "[[[[" returns 3 at the third bracket, enough for the
                    // caller's comparison.
                    if (deepest > stopAbove) return deepest;
                }
                break;
            case ']':
            case '}':
                // Stray closers stop at zero, so they cannot offset later nesting: "]][[" still
                // measures 2.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> ReadJson(std::string_view text, std::string& error, int maxDepth) {
    if (JsonNestingDepth(text, maxDepth) > maxDepth) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The parser quotes what it read last, which may be a whole long string: keep the line short.
        error = e.what();
        if (error.size() > JsonErrorLength) error.resize(JsonErrorLength);
        return std::nullopt;
    }
}

}  // namespace engine
