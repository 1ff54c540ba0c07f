/*
 * Checks how JSON text becomes a QVRNaviteAdData. A member that is absent keeps its default, but
 * one that is present with the wrong kind or an out-of-range number makes the parser refuse the
 * whole record. Nothing is rounded, wrapped or converted on the way.
 */
#include "channel/NativeAdData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NativeAdData, ReadsEveryMemberAndKeepsDefaultsForMissingOnes) {
    auto data = ParseNativeAdData(R"({
        "code": 200,
        "adList": [{"adId": "a1", "title": "T", "source": "S", "clickBtnTxt": "Go",
                    "imgUrlList": ["u1", "u2"], "creativeType": 8, "interactionType": -1}],
        "config": {"closeBgBtn": true, "isTest": true, "closeBtnWidth": 40, "closePosX": 10, "closePosY": 20},
        "icon": {"type": 2, "horizontal": "right", "horizontal_num": -30}
    })");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->code, 200);
    ASSERT_EQ(data->adList.size(), 1u);
    const QVRNaviteAdItem& item = data->adList[0];
    EXPECT_EQ(item.adId, "a1");
    EXPECT_EQ(item.imgUrlList, (std::vector<std::string>{"u1", "u2"}));
    EXPECT_EQ(item.creativeType, 8);
    EXPECT_EQ(item.interactionType, -1);
    EXPECT_TRUE(data->config.closeBgBtn);
    // The text leaves out isTextBtn, closeBtnHeight and vertical; they come back as false, 0 and
    // an empty string.
    EXPECT_FALSE(data->config.isTextBtn);
    EXPECT_EQ(data->config.closePosY, 20);
    EXPECT_EQ(data->config.closeBtnHeight, 0);
    EXPECT_EQ(data->icon.horizontal, "right");
    EXPECT_EQ(data->icon.horizontal_num, -30);
    EXPECT_EQ(data->icon.vertical, "");
}

TEST(NativeAdData, RefusesNumbersOutsideTheirRangeAndMembersOfTheWrongKind) {
    // Valid brackets, but 300000 levels deep: handling them by plain recursion could exhaust the
    // stack, so the parser has to refuse such text.
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    // The integers lie just past 32 or 64 bits. Cut to 32 bits, 4294967298 would become 2, a real
    // creative type. A float is refused even when whole, like 200.0, and a single bad list element
    // spoils the record.
    for (const std::string& text : std::vector<std::string>{
             R"({"code": 4294967297})",  // would read as 1
             R"({"code": 2147483648})",
             R"({"code": -2147483649})",
             R"({"code": 18446744073709551615})",  // would read as -1
             R"({"code": 200.0})",
             R"({"code": 1e20})",
             R"({"code": "200"})",
             R"({"adList": [{"creativeType": 4294967298}]})",
             R"({"adList": [{"interactionType": 3.5}]})",
             R"({"adList": [{"imgUrlList": ["u", 1]}]})",
             R"({"adList": [5]})",
             R"({"adList": {}})",
             R"({"config": {"closePosX": 9223372036854775808}})",
             R"({"config": {"isTest": 1}})",
             R"({"icon": {"vertical_num": -1e10}})",
             R"({"icon": []})",
             R"({"code": 200, "adList": [{"imgUrlList": )" + deep + "}]}",
             "[200]",
         }) {
        // Only the first 80 characters are printed, as the nested text is over 600000 long.
        EXPECT_FALSE(ParseNativeAdData(text)) << text.substr(0, 80);
    }
    // Both ends of the 32-bit range are themselves still accepted.
    auto edge = ParseNativeAdData(R"({"code": -2147483648, "config": {"closePosY": 2147483647}})");
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->code, INT32_MIN);
    EXPECT_EQ(edge->config.closePosY, INT32_MAX);
}

}  // namespace
