#pragma once
// Splitting a run of code points into lines. Pure: the caller measures, so the
// rules can be checked without a font.
//
// - '\n' always ends a line; a text ending in '\n' has an empty last line.
// - With a width, lines break after spaces (Latin words) and on either side of
//   a CJK character, but never before closing punctuation or after opening
//   punctuation; a word wider than the line breaks before the glyph that would
//   overflow. A line holds at least one glyph, even one wider than the width.
// - Spaces never cause a break: they hang at the end of the line, and a line's
//   width leaves trailing spaces out, so alignment ignores them.
// - Kerning between code points i-1 and i counts only when both are on the same line.
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

struct TextLine {
    size_t begin = 0;  // first code point
    size_t end = 0;    // one past the last, before any '\n'; trailing spaces included
    int width = 0;     // pen width up to the last non-space glyph
};

bool IsCjk(char32_t c);
// Spaces that offer a break after them and hang at a line's end.
bool IsBreakSpace(char32_t c);
// Punctuation that should not start a line (closing marks, commas, stops).
bool IsNoLineStart(char32_t c);
// Punctuation that should not end a line (opening brackets and quotes).
bool IsNoLineEnd(char32_t c);
// A line may break between prev and c (c not a space).
bool BreakAllowedBefore(char32_t prev, char32_t c);

// advances[i]: pen advance of codepoints[i]; kerns[i]: adjustment between
// codepoints[i-1] and codepoints[i]. maxWidth <= 0: break only at '\n'.
// `lines` is replaced.
void BreakTextLines(std::span<const char32_t> codepoints, std::span<const int> advances,
                    std::span<const int> kerns, int maxWidth, std::vector<TextLine>& lines);

}  // namespace engine
