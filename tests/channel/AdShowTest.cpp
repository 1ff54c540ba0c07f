/*
 * Checks the static AdShow functions: which commands each sends through the bridge, which callback
 * runs on an answer, and how texts and day differences are worked out. The fixture records each
 * command and its parameter in calls, and the tests play the host by calling the receiver.
 * Callbacks wait in order, so the number and order of answers must match the requests. The last
 * test swaps in a host that throws, to show that a failed report does not stop later commands.
 */
#include "channel/AdShow.h"

#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>

#include "ChannelTestSupport.h"
#include "localization/LanguageManager.h"
#include "tests/support/LocalTime.h"

namespace {

using Calls = std::vector<std::pair<std::string, std::string>>;

struct AdShowCalls : channeltest::Bridge {
    void SetUp() override {
        Bridge::SetUp();
        calls.clear();  // the receiver's "onReady"
    }
    void TearDown() override {
        LanguageManager::ResetForTests();
        Bridge::TearDown();
    }
};

TEST_F(AdShowCalls, EveryPlacementSendsItsCommandsInOrder) {
    struct Case {
        // A plain function pointer is enough because the triggers are static and take no
        // arguments.
        void (*trigger)();
        Calls sent;
    };
    const Case cases[] = {
        {AdShow::AdCom, {{"ADShowNative", "101"}}},
        {AdShow::AdPause, {{"ADShowNative", "101"}, {"TestADInterstitial", ""}}},
        {AdShow::AdLoad, {{"ADShowNative", "102"}}},
        {AdShow::AdLoadEnd, {{"ADShowNative", "144"}}},
        {AdShow::AdWin, {{"TestADShowNative", "103"}}},
        {AdShow::AdLost, {{"TestADShowNative", "104"}}},
        {AdShow::AdLevelChoose, {{"ADShowNative", "105"}}},
        {AdShow::AdHome, {{"ADShowNative", "106"}}},
        {AdShow::AdOther, {{"ADShowNative", "107"}}},
        {AdShow::AdInGame, {{"ADShowNative", "108"}}},
        {AdShow::AdInGamePause, {{"ADShowNative", "109"}}},
        {AdShow::AdStartToGame, {{"ADShowNative", "110"}}},
        {AdShow::AdQuit, {{"ADShowQuit", ""}}},
        {AdShow::AdLogout, {{"onLogout", ""}}},
        {AdShow::AdYscl, {{"YinSiZhengCe", ""}}},
        {AdShow::AdMore, {{"ADShowMoreExciting", ""}}},
        {AdShow::AdSideBar, {{"onShowSideCardView", ""}}},
        {AdShow::AdVibLong, {{"onVibrateLong", ""}}},
        {AdShow::AdVibShort, {{"onVibrateShort", ""}}},
    };
    for (const Case& c : cases) {
        calls.clear();
        c.trigger();
        // The failure text reads the first entry of sent, so each case needs at least one expected
        // command.
        EXPECT_EQ(calls, c.sent) << c.sent.front().first << " " << c.sent.front().second;
    }
    // Placements go out as plain requests, in the developer log like any command.
    EXPECT_TRUE(
        log.Has("<color=#005aff> ============== Cell: TestADShowNative , parame: 104 ============ </color>"));
}

TEST_F(AdShowCalls, AlertAndTextFollowTheCurrentLanguage) {
    for (Language language : {Language::Chinese, Language::English}) {
        // Set before each pair of calls, because both functions choose between the two texts at
        // the moment they are called.
        LanguageManager::mLanguage = language;
        calls.clear();
        AdShow::AdAlert("抽奖失败!", "Lottery failed!");
        const std::string expected = language == Language::Chinese ? "抽奖失败!" : "Lottery failed!";
        EXPECT_EQ(calls, (Calls{{"ADShowAlert", expected}}));
        EXPECT_EQ(AdShow::AdFanYi("确定", "OK"), language == Language::Chinese ? "确定" : "OK");
    }
    calls.clear();
    // AdFanYi only returns the chosen text; unlike AdAlert it sends nothing to the host.
    AdShow::AdFanYi("确定", "OK");
    EXPECT_TRUE(calls.empty());
}

TEST_F(AdShowCalls, QuitFromRunsTheCallbackTheChannelAsksFor) {
    std::vector<std::string> ran;
    // showExit decides between the two: true runs the first callback, false the second. Each
    // request gets its own answer, so the order in ran follows the order of the answers.
    AdShow::AdQuitFrom([&] { ran.push_back("own"); }, [&] { ran.push_back("exit"); });
    EXPECT_EQ(calls, (Calls{{"onChannelInfo", ""}}));
    receiver->callChannel(R"({"showExit":true})");
    AdShow::AdQuitFrom([&] { ran.push_back("own"); }, [&] { ran.push_back("exit"); });
    receiver->callChannel(R"({"showExit":false})");
    // A missing callback is skipped.
    AdShow::AdQuitFrom(nullptr, nullptr);
    receiver->callChannel(R"({"showExit":true})");
    // Compared after the third answer, so it also shows that the request with two null callbacks
    // added nothing.
    EXPECT_EQ(ran, (std::vector<std::string>{"own", "exit"}));
}

TEST_F(AdShowCalls, IsOppoRunsOnlyOnTheOppoChannel) {
    int ran = 0;
    // Each request is answered before the next is made. Only the exact name "oppo" runs the
    // callback, so three answers give one run; "oppo_rpk" does not count here, although it does
    // hide the AdShowTurn nodes.
    for (const char* channel : {"oppo", "oppo_rpk", "vivo"}) {
        AdShow::AdIsOppo([&] { ++ran; });
        receiver->callChannel(std::string(R"({"channelName":")") + channel + "\"}");
    }
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains("oppo_rpk"));
    // An empty callback must be tolerated even when the channel matches.
    AdShow::AdIsOppo(nullptr);
    receiver->callChannel(R"({"channelName":"oppo"})");
}

TEST_F(AdShowCalls, DesktopShortcutAnswers) {
    std::vector<std::string> ran;
    // Both requests are made before any answer, so "true" has to serve the first and "false" the
    // second.
    AdShow::AdDesktop([&] { ran.push_back("yes"); }, [&] { ran.push_back("no"); });
    AdShow::AdDesktop([&] { ran.push_back("yes"); }, [&] { ran.push_back("no"); });
    EXPECT_EQ(calls, (Calls{{"onInstallShortcut", ""}, {"onInstallShortcut", ""}}));
    receiver->callBool("true");
    EXPECT_TRUE(log.Has("创建桌面图标成功!"));
    receiver->callBool("false");
    EXPECT_TRUE(log.Has("创建桌面图标失败!"));
    EXPECT_EQ(ran, (std::vector<std::string>{"yes", "no"}));
}

AdShow::LocalTime Local(int year, int month, int day, int hour, int minute) {
    return testsupport::LocalTime(year, month, day, hour, minute);
}

TEST_F(AdShowCalls, DayDifferenceCountsCalendarDays) {
    struct Case {
        AdShow::LocalTime start, end;
        int days;
    };
    // Times of day are ignored: from 10 May 08:00 back to 3 May 20:00 is six and a half days, but
    // the dates differ by 7.
    const Case cases[] = {
        {Local(2026, 3, 14, 23, 59), Local(2026, 3, 15, 0, 1), 1},  // two minutes, across midnight
        {Local(2026, 3, 14, 0, 1), Local(2026, 3, 14, 23, 59), 0},  // almost a day, same date
        {Local(2025, 12, 31, 23, 59), Local(2026, 1, 1, 0, 0), 1},  // across a year
        {Local(2024, 2, 28, 12, 0), Local(2024, 3, 1, 12, 0), 2},   // a leap day between
        {Local(2026, 5, 10, 8, 0), Local(2026, 5, 3, 20, 0), -7},   // end before start
        {Local(2026, 1, 1, 0, 0), Local(2025, 12, 31, 23, 59), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdShow::AdDayDiff(c.start, c.end), c.days);
    // The log puts the end date first, then the start date, then the difference.
    EXPECT_TRUE(log.Has("2026-01-01-2025-12-31=1"));
    EXPECT_TRUE(log.Has("2026-05-03-2026-05-10=-7"));
}

// A host whose "onReqOperate" method fails, with a standard exception or with anything else.
struct ThrowingHost : NativeHost {
    // Points at the fixture's list without owning it. The bridge owns this host, so the list has
    // to outlive any call made through it.
    std::vector<std::pair<std::string, std::string>>* calls;
    bool standard;
    ThrowingHost(std::vector<std::pair<std::string, std::string>>* c, bool s) : calls(c), standard(s) {}
    void Call(const std::string& command, const std::string& parameter) override {
        // Throws before recording, so a failed command leaves no entry in calls.
        if (command == "onReqOperate") {
            if (standard) throw std::runtime_error("no host method");
            // An int does not derive from std::exception, so only a catch-all handler stops it.
            throw 42;
        }
        calls->emplace_back(command, parameter);
    }
};

TEST_F(AdShowCalls, ScreenReportSendsTheNumberAndSwallowsAFailure) {
    AdShow::ReqOperate(2);
    EXPECT_EQ(calls, (Calls{{"onReqOperate", "2"}}));
    for (bool standard : {true, false}) {
        NativeBridge::Instance().SetHost(std::make_unique<ThrowingHost>(&calls, standard));
        calls.clear();
        AdShow::ReqOperate(4);
        // Sent right after the failed report to show that the bridge still delivers; it is
        // therefore the only entry expected.
        AdShow::AdLost();
        EXPECT_EQ(calls, (Calls{{"TestADShowNative", "104"}})) << standard;
    }
}

}  // namespace
