// Decoding of valid and damaged UTF-8.
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using engine::DecodeUtf8;
constexpr char32_t R = engine::ReplacementCharacter;

TEST(Utf8Decode, ValidTextOfEveryLength) {
    EXPECT_EQ(DecodeUtf8("Survival 生存 é 🦖"), U"Survival 生存 é 🦖");
    // Both strings are given an explicit length; without it they would end at the embedded zero
    // and the decoder would never see it.
    EXPECT_EQ(DecodeUtf8(std::string("a\0b", 3)), std::u32string(U"a\0b", 3));
    // The ends of each length's range.
    EXPECT_EQ(DecodeUtf8("\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"),
              (std::u32string{0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}));
}

TEST(Utf8Decode, EachInvalidSequenceBecomesOneReplacement) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // The start of a valid character that is cut short counts as one invalid sequence, so E7 94
    // gives one replacement. Bytes that cannot continue what came before count one by one: after
    // ED the next byte must be 80 to 9F, so ED A0 80 gives three.
    const Case cases[] = {
        {"lone continuation byte", "a\x80z", {U'a', R, U'z'}},
        {"two continuation bytes", "\x80\xBF", {R, R}},
        {"truncated at the end", "ab\xE7\x94", {U'a', U'b', R}},
        {"lead byte alone at the end", "\xF0", {R}},
        {"truncated before ASCII", "\xE7\x94z", {R, U'z'}},
        {"truncated before another lead", "\xE7\xE7\x94\x9F", {R, U'生'}},
        {"overlong two-byte slash", "\xC0\xAF", {R, R}},
        {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
        {"overlong four-byte", "\xF0\x8F\xBF\xBF", {R, R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"never valid byte", "\xFFx\xF5", {R, U'x', R}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.name;
}

TEST(Utf8Decode, NeverReadsPastTheEndOfAView) {
    // An exact-size heap block, so the sanitizer sees any read past it.
    const char bytes[] = {'x', '\xE7', '\x94'};
    // The block has no terminating zero, and E7 announces two more bytes of which just one is
    // there, which tempts a decoder to read on.
    auto block = std::make_unique<char[]>(sizeof bytes);
    std::memcpy(block.get(), bytes, sizeof bytes);
    EXPECT_EQ(DecodeUtf8(std::string_view(block.get(), sizeof bytes)), (std::u32string{U'x', R}));
}

TEST(Utf8Decode, ReusesTheOutputBuffer) {
    // The string starts non-empty so that a decoder which appended to it, giving "old contentsab",
    // would fail.
    std::u32string out = U"old contents";
    DecodeUtf8("ab", out);
    EXPECT_EQ(out, U"ab");
}

}  // namespace
