#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

TEST(NumberText, DecimalTextIsTheShortestPlainFormThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c :
         {Case{0.0f, "0"}, Case{1.5f, "1.5"}, Case{20.0f, "20"}, Case{1e5f, "100000"}, Case{1e-4f, "0.0001"},
          Case{-2.25f, "-2.25"}, Case{0.1f, "0.1"}, Case{16777216.0f, "16777216"},
          // Past 2^24 a float holds no odd integers: the shortest digits, not the binary value's.
          Case{123456789.0f, "123456790"}, Case{3e9f, "3000000000"}, Case{-0.0f, "0"}}) {
        EXPECT_EQ(engine::DecimalText(c.value), c.text) << c.text;
    }
    // The extremes still read back exactly, without an exponent.
    for (float v : {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(), -3e-38f}) {
        const std::string text = engine::DecimalText(v);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        float back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, v) << text;
    }
    // Non-finite values have no decimal form.
    for (float v : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(engine::DecimalText(v), "0");
    }
}
