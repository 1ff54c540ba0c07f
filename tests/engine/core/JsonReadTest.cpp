/*
 * Checks that the JSON reader accepts sound text up to its depth limit and reports everything else
 * through a short error string instead of an exception. The nesting count must ignore brackets
 * inside strings.
 */
#include "engine/core/JsonRead.h"

#include <gtest/gtest.h>

using engine::ReadJson;

TEST(JsonRead, ReadsOrdinaryTextsAndCountsNestingOutsideStrings) {
    std::string error;
    auto j = ReadJson(R"({"a": [1, {"b": "[[[[{{{{\"]]]"}], "c": null})", error);
    ASSERT_TRUE(j) << error;
    EXPECT_EQ((*j)["a"][1]["b"], "[[[[{{{{\"]]]");
    // The object, the array and the inner object make 3; the brackets in the string, even those
    // after the escaped quote, add nothing.
    EXPECT_EQ(engine::JsonNestingDepth(R"({"a": [1, {"b": "[[[[{{{{\"]]]"}]})"), 3);
}

TEST(JsonRead, RefusesMalformedAndTooDeepTextsWithoutThrowing) {
    struct Case {
        std::string text;
        const char* why;
    };
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    for (const Case& c : {Case{"", "empty"}, Case{"{\"a\":", "truncated"}, Case{"nope", "not JSON"},
                          Case{deep, "deep"}, Case{"[\"" + std::string(100000, 'x'), "long string"},
                          Case{std::string(engine::JsonMaxDepth + 1, '['), "one too deep"}}) {
        std::string error;
        EXPECT_FALSE(ReadJson(c.text, error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
        // The message stays short even when the text is 100000 characters or more.
        EXPECT_LE(error.size(), 200u) << c.why;
    }
    std::string nested;
    // Exactly JsonMaxDepth levels are still accepted; the limit is inclusive.
    for (int i = 0; i < engine::JsonMaxDepth; ++i)
        nested += "[";
    for (int i = 0; i < engine::JsonMaxDepth; ++i)
        nested += "]";
    std::string error;
    EXPECT_TRUE(ReadJson(nested, error)) << error;
}
