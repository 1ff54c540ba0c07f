/*
 * Breaks text into lines greedily by width. BreakTextLines adds up advances and kerning, remembers
 * the latest place where BreakAllowedBefore permits a break, and on overflow goes back to it and
 * starts the next line there. Lines are half-open index ranges, and their widths leave out
 * trailing spaces. The advances and kerns need one value per code point, with each kern belonging
 * to the pair that ends at its index.
 */
#include "engine/text/LineBreaker.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr char32_t ZeroWidthSpace = 0x200B;

// Closing marks and the like, which stay with the text before them.
constexpr auto NoLineStart = std::to_array<char32_t>({
    U'!',  U'%',  U')',  U',',  U'.',  U':',  U';',  U'?',  U']',  U'}',  U'’',  U'”',  U'…',  U'‥',
    U'、', U'。', U'〉', U'》', U'」', U'』', U'】', U'〕', U'〗', U'〙', U'〛', U'ー', U'・', U'！',
    U'％', U'）', U'，', U'．', U'：', U'；', U'？', U'］', U'｝', U'～', U'｡',  U'､',
});

// Opening marks, which stay with the text after them.
constexpr auto NoLineEnd = std::to_array<char32_t>({
    U'(',
    U'[',
    U'{',
    U'‘',
    U'“',
    U'〈',
    U'《',
    U'「',
    U'『',
    U'【',
    U'〔',
    U'〖',
    U'〘',
    U'〚',
    U'（',
    U'［',
    U'｛',
});

template <size_t N>
bool Contains(const std::array<char32_t, N>& set, char32_t c) {
    return std::find(set.begin(), set.end(), c) != set.end();
}

}  // namespace

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF)        // radicals
           || (c >= 0x3000 && c <= 0x30FF)     // CJK punctuation, kana
           || (c >= 0x3100 && c <= 0x31FF)     // bopomofo, kana extensions
           || (c >= 0x3400 && c <= 0x4DBF)     // extension A
           || (c >= 0x4E00 && c <= 0x9FFF)     // unified ideographs
           || (c >= 0xAC00 && c <= 0xD7AF)     // hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)     // compatibility ideographs
           || (c >= 0xFE30 && c <= 0xFE4F)     // compatibility forms
           || (c >= 0xFF00 && c <= 0xFFEF)     // full-width and half-width forms
           || (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographic planes
}

bool IsBreakSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == ZeroWidthSpace;
}

bool IsNoLineStart(char32_t c) {
    return Contains(NoLineStart, c);
}

bool IsNoLineEnd(char32_t c) {
    return Contains(NoLineEnd, c);
}

bool BreakAllowedBefore(char32_t prev, char32_t c) {
    // Tested first, so a space permits a break even before a closing mark.
    if (IsBreakSpace(prev)) return true;
    if (IsNoLineStart(c) || IsNoLineEnd(prev)) return false;
    // Two Latin letters stay together, while a break may fall on either side of an ideograph
    // unless the marks above forbid it.
    return IsCjk(prev) || IsCjk(c);
}

void BreakTextLines(std::span<const char32_t> codepoints, std::span<const int> advances,
                    std::span<const int> kerns, int maxWidth, std::vector<TextLine>& lines) {
    // Empty text gives no lines.
    lines.clear();
    const size_t n = codepoints.size();
    size_t i = 0;
    while (i < n) {
        const size_t start = i;
        int pen = 0;
        int contentWidth = 0;
        bool hasContent = false;
        size_t breakAt = start;  // start: no break opportunity yet
        int widthAtBreak = 0;
        bool ended = false;
        for (; i < n; ++i) {
            const char32_t c = codepoints[i];
            if (c == U'\n') {
                lines.push_back({start, i, contentWidth});
                ++i;
                // A final newline opens an empty last line: "a\n" gives the ranges 0 to 1 and 2 to
                // 2.
                if (i == n) lines.push_back({n, n, 0});
                ended = true;
                break;
            }
            const bool space = IsBreakSpace(c);
            // At a line's start the kern is left out, as its left neighbour is on the line before.
            const int step = advances[i] + (i > start ? kerns[i] : 0);
            if (!space && i > start && BreakAllowedBefore(codepoints[i - 1], c)) {
                breakAt = i;
                widthAtBreak = contentWidth;
            }
            // Spaces may run past the edge, and the first visible character is kept however wide
            // it is, so each line moves forward. A maxWidth of 0 or less turns wrapping off.
            if (maxWidth > 0 && !space && hasContent && pen + step > maxWidth) {
                if (breakAt > start) {
                    // With "ab cd", advances of 10, no kerning and maxWidth 45, "d" would reach
                    // 50. The first line becomes 0 to 3 with width 20, and "cd" is measured again
                    // from index 3.
                    lines.push_back({start, breakAt, widthAtBreak});
                    i = breakAt;
                } else {
                    // With no break allowed so far, the word is cut before this character.
                    lines.push_back({start, i, contentWidth});
                }
                ended = true;
                break;
            }
            pen += step;
            if (!space) {
                // Spaces count only once something visible follows them.
                contentWidth = pen;
                hasContent = true;
            }
        }
        if (!ended) lines.push_back({start, n, contentWidth});
    }
}

}  // namespace engine
