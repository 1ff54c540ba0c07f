// Texts of the native layer reach the log in a brief, well-formed form, however long or broken.
#include <gtest/gtest.h>

#include <string>

#include "channel/JsonValues.h"
#include "channel/QOperateFunction.h"
#include "tests/channel/ChannelTestSupport.h"

namespace {

using channeltest::Bridge;

bool WellFormed(const std::string& text) {
    // Decoded by the standard rules: no stray continuation bytes, overlong forms or surrogates.
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length. C0 and C1 could start nothing but overlong forms, and
        // bytes above F4 lie beyond U+10FFFF, so they get 0 like a stray continuation byte.
        size_t n = b < 0x80                 ? 1
                   : b >= 0xC2 && b <= 0xDF ? 2
                   : b >= 0xE0 && b <= 0xEF ? 3
                   : b >= 0xF0 && b <= 0xF4 ? 4
                                            : 0;
        if (n == 0 || i + n > text.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        // The second byte narrows what some lead bytes allow. At the end of the text b itself
        // stands in to avoid reading past it, which matters for one-byte characters alone, and
        // those match none of the conditions below.
        const auto b1 = static_cast<unsigned char>(text[i + 1 < text.size() ? i + 1 : i]);
        if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 > 0x9F) || (b == 0xF0 && b1 < 0x90) ||
            (b == 0xF4 && b1 > 0x8F))
            return false;
        i += n;
    }
    return true;
}

TEST(BriefText, BrokenBytesBecomeReplacementsAndCutsKeepWholeCharacters) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    struct Case {
        const char* name;
        std::string in, out;
    };
    // Each bad byte gives one replacement, not each bad sequence: the three bytes of the surrogate
    // become three of them.
    for (const Case& c :
         {Case{"plain", "closed", "closed"}, Case{"Chinese", "签到", "签到"},
          Case{"a stray byte",
               "a\xFF"
               "b",
               "a" + r + "b"},
          Case{"an overlong slash", "\xC0\xAF", r + r}, Case{"a surrogate", "\xED\xA0\x80", r + r + r},
          Case{"a character cut short", "x\xE7\xAD", "x" + r + r},
          Case{"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r}})
        EXPECT_EQ(BriefText(c.in), c.out) << c.name;
    EXPECT_EQ(BriefText(std::string(100, 'a') + "签"), std::string(80, 'a') + "…");
    // The limit is 80 bytes and a cut never splits a character: 60 letters and six characters of
    // three bytes make 78, and a seventh would make 81.
    const std::string chinese = BriefText(std::string(60, 'a') + "签到签到签到签到");
    EXPECT_EQ(chinese, std::string(60, 'a') + "签到签到签到" + "…");
}

TEST_F(Bridge, FailAndOperationTextsAreLoggedBriefAndWellFormed) {
    const std::string huge = std::string(8 << 20, 'x') + "\xFF\xFE";
    const std::string broken = "fail\xC3(\xFF";
    // Clears the lines afterwards, so each call judges just the texts logged since the one before.
    auto check = [&](const char* what) {
        for (const auto& line : log.lines) {
            EXPECT_LT(line.text.size(), 400u) << what;
            EXPECT_TRUE(WellFormed(line.text)) << what;
        }
        log.lines.clear();
    };
    receiver->callFail(huge);
    receiver->callFail(broken);
    // C3 needs a continuation byte and finds a bracket, so just C3 is replaced and the bracket
    // stays.
    EXPECT_TRUE(log.Contains("err：fail\xEF\xBF\xBD(\xEF\xBF\xBD"));
    check("callFail");
    receiver->callAcceptOperate(huge);  // no operation component in the scene
    receiver->callAcceptOperate(broken);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No QOperateFunction"));
    check("callAcceptOperate without its component");
    engine.world.CreateNode("Operate")->AddComponent<QOperateFunction>();
    receiver->callAcceptOperate(huge);
    receiver->callAcceptOperate(broken);
    EXPECT_FALSE(log.lines.empty());
    check("callAcceptOperate");
}

}  // namespace
