// Line breaking rules, measured with fixed advances: Latin 10, space 5, CJK 20.
#include "engine/text/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Utf8.h"
#include "tests/engine/text/TextTestSupport.h"

namespace {

using engine::TextLine;

// Runs the line breaker on invented advances, so each expected break can be worked out by hand
// without a font. Break decodes the UTF-8, builds one advance and one kerning value per code
// point, and turns the resulting index ranges back into strings beside their widths. The tests
// then compare those strings and widths with literals.
struct Broken {
    std::vector<std::string> lines;
    std::vector<int> widths;
};

Broken Break(const std::string& utf8, int maxWidth, const std::vector<int>& kerns = {}) {
    const std::u32string text = engine::DecodeUtf8(utf8);
    std::vector<int> advances;
    for (char32_t c : text)
        advances.push_back(c == U'\n' ? 0 : c == U' ' ? 5 : engine::IsCjk(c) ? 20 : 10);
    std::vector<int> kern = kerns;
    // Callers list kerning only as far as they need it; the rest becomes zero, so there is one
    // entry per code point.
    kern.resize(text.size(), 0);
    std::vector<TextLine> lines{{7, 7, 7}};  // stale contents must go
    engine::BreakTextLines(text, advances, kern, maxWidth, lines);
    Broken out;
    // The begin and end of a line count code points, with end excluded, so the slice is taken from
    // the decoded text and encoded afterwards.
    for (const TextLine& line : lines) {
        out.lines.push_back(
            texttest::Utf8(std::u32string_view(text).substr(line.begin, line.end - line.begin)));
        out.widths.push_back(line.width);
    }
    return out;
}

TEST(LineBreaking, WrapsAtTheWidth) {
    struct Case {
        const char* name;
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // In "ok生存" at 50 the first three glyphs take 40 and the fourth would make 60, so it wraps. In
    // "生存，游戏" the comma would also reach 60, but it may not start a line and takes 存 down with it.
    // A glyph wider than the limit still gets a line of its own.
    const Case cases[] = {
        {"Latin at spaces", "hello world again", 120, {"hello world ", "again"}},
        {"Latin word per line", "hello world", 60, {"hello ", "world"}},
        {"CJK between any two", "生存游戏开始", 50, {"生存", "游戏", "开始"}},
        {"CJK next to Latin", "生存Survival", 100, {"生存", "Survival"}},
        {"Latin next to CJK", "ok生存", 50, {"ok生", "存"}},
        {"over-long word", "abcdefghij", 35, {"abc", "def", "ghi", "j"}},
        {"over-long word after a short one", "hi abcdefghij", 35, {"hi ", "abc", "def", "ghi", "j"}},
        {"closing punctuation stays with its character", "生存，游戏", 50, {"生", "存，", "游戏"}},
        {"opening bracket stays with its character", "生「存」", 60, {"生", "「存」"}},
        {"Latin comma after CJK", "生存,", 45, {"生", "存,"}},
        {"glyph wider than the width", "生生", 10, {"生", "生"}},
        {"spaces never break", "ab     ", 20, {"ab     "}},
        {"no width: newlines only", "hello world 生存", 0, {"hello world 生存"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Break(c.text, c.width).lines, c.lines) << c.name;
}

TEST(LineBreaking, NewlinesAlwaysBreak) {
    EXPECT_EQ(Break("ab\ncd", 0).lines, (std::vector<std::string>{"ab", "cd"}));
    // A final newline opens one more, empty line, whereas empty text below gives no line at all.
    EXPECT_EQ(Break("ab\n", 0).lines, (std::vector<std::string>{"ab", ""}));
    EXPECT_EQ(Break("\n\n", 0).lines, (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Break("生存\n游戏开始", 50).lines, (std::vector<std::string>{"生存", "游戏", "开始"}));
    EXPECT_TRUE(Break("", 50).lines.empty());
}

TEST(LineBreaking, WidthsLeaveTrailingSpacesOut) {
    // "cd" would end at 20 + 15 + 20 = 55, past 30, so it wraps. The spaces that open the third
    // line do count: 5 + 5 + 20 = 30.
    const Broken b = Break("ab   cd  \n  ef ", 30);
    EXPECT_EQ(b.lines, (std::vector<std::string>{"ab   ", "cd  ", "  ef "}));
    EXPECT_EQ(b.widths, (std::vector<int>{20, 20, 30}));
    EXPECT_EQ(Break("   ", 0).widths, (std::vector<int>{0}));
}

TEST(LineBreaking, KerningCountsWithinALineOnly) {
    // "AV" kerned by -5 fits 15; unkerned it would not.
    EXPECT_EQ(Break("AV", 15, {0, -5}).lines, (std::vector<std::string>{"AV"}));
    const Broken b = Break("AV", 15, {0, -5});
    // The kerning is stored with the second glyph of the pair: 10 + 10 - 5 = 15.
    EXPECT_EQ(b.widths, (std::vector<int>{15}));
    // Across a break the pair's kerning is dropped: "V" starts its line at 10.
    const Broken split = Break("AAV", 15, {0, 0, -5});
    // Two unkerned "A" glyphs need 20, so the break falls between them. The pair "AV" stays whole
    // on the second line and keeps its kerning, giving 15 again.
    EXPECT_EQ(split.lines, (std::vector<std::string>{"A", "AV"}));
    EXPECT_EQ(split.widths, (std::vector<int>{10, 15}));
}

}  // namespace
