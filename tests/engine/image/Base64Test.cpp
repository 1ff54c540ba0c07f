#include <gtest/gtest.h>

#include <numeric>

#include "engine/image/Base64.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

struct GoodCase {
    const char* encoded;
    std::vector<uint8_t> decoded;
};

TEST(Base64, DecodesAndEncodesCanonicalText) {
    const GoodCase cases[] = {
        {"", {}},
        {"Zg==", Bytes("f")},
        {"Zm8=", Bytes("fo")},
        {"Zm9v", Bytes("foo")},
        {"Zm9vYg==", Bytes("foob")},
        {"Zm9vYmFy", Bytes("foobar")},
        {"+/+/", {0xFB, 0xFF, 0xBF}},
        {"AP8A", {0x00, 0xFF, 0x00}},
    };
    for (const auto& c : cases) {
        auto decoded = engine::Base64Decode(c.encoded);
        ASSERT_TRUE(decoded.has_value()) << c.encoded;
        EXPECT_EQ(*decoded, c.decoded) << c.encoded;
        EXPECT_EQ(engine::Base64Encode(c.decoded), c.encoded);
    }
}

TEST(Base64, EveryByteValueSurvivesARoundTrip) {
    std::vector<uint8_t> all(256 + 2);  // a length that needs padding
    std::iota(all.begin(), all.begin() + 256, 0);
    auto decoded = engine::Base64Decode(engine::Base64Encode(all));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, all);
}

TEST(Base64, RejectsAnythingButStrictStandardText) {
    const char* bad[] = {
        "Zg",        // padding missing
        "Zg=",       // impossible length
        "Zm9vY",     // impossible length
        "Z===",      // too much padding
        "====",      // padding only
        "Zg==Zm9v",  // padding before the end
        "Zm=v",      // padding inside a group
        "Zm9v\n",    // line break
        "Zm 9",      // space
        "Zm9-",      // URL-safe alphabet
        "Zm9_",      // URL-safe alphabet
        "Zh==",      // non-zero bits after the last byte
        "Zm9=",      // non-zero bits after the last byte
        "\xff\xff\xff\xff",
    };
    for (const char* text : bad)
        EXPECT_FALSE(engine::Base64Decode(text).has_value()) << '"' << text << '"';
    // A NUL inside the text is not the end of it.
    EXPECT_FALSE(engine::Base64Decode(std::string_view("Zm\0v", 4)).has_value());
}

}  // namespace
