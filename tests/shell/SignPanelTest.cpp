// The seven-day sign-in: day nodes, rewards, the stored records and date,
// make-ups after a video, and dates it cannot use.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <climits>

#include "LotteryTestSupport.h"
#include "engine/core/Node.h"

namespace {

using lotterytest::Clock;
using lotterytest::Local;

// Drives the seven-day sign-in panel through its buttons with a clock the tests can set, then
// checks coins, stored preferences, alerts and which children of a day node show. The fixture
// lends its field now to the panel, so a test moves the calendar by assigning now and opening the
// panel again. Day nodes count from 1 to 7, while DiffDay and the stored marks CheckInRecord0 to
// CheckInRecord6 count from 0. In a running cycle, mark 2 is a signed day and 1 an unsigned one.
// Tests that loop over cases wipe the store and reset the wallet first, since both outlive a
// panel.
struct Sign : lotterytest::LotteryFixture {
    Clock::time_point now = Local(2026, 3, 10, 23, 30);

    void SetUp() override {
        LotteryFixture::SetUp();
        // The lambda reads now at each call, so a later assignment to now takes effect without
        // setting the clock again.
        SignPanel::clockForTests = [this] { return now; };
    }
    // Day 1 is index 0; at() throws on a day outside the list instead of reading past it.
    engine::Node& Day(SignPanel* p, int day) { return *p->checkInButtons.at(day - 1); }
    // Which of the children 3 (make up), 4 (today) and 5 (signed) of a day node show.
    std::array<bool, 3> Shows(SignPanel* p, int day) {
        engine::Node& d = Day(p, day);
        return {d.Child(3)->ActiveSelf(), d.Child(4)->ActiveSelf(), d.Child(5)->ActiveSelf()};
    }
    void Press(SignPanel* p, int day, size_t child) {
        Day(p, day).Child(child)->GetComponent<engine::ui::Button>()->Click();
    }
    std::array<int, 7> Stored() {
        // A key that is not stored reads as -1, so a missing mark cannot pass for a 0.
        std::array<int, 7> out{};
        for (int i = 0; i < 7; ++i)
            out[i] = store().GetInt("CheckInRecord" + std::to_string(i), -1);
        return out;
    }
    // Signs in on the first day of a cycle and closes the panel.
    void FirstSignIn() {
        SignPanel* p = Open<SignPanel>();
        Press(p, 1, 4);
        Close<SignPanel>();
    }
};

// The flags are in the order of Shows: children 3, 4 and 5. This one is a day that has passed
// unsigned and offers a make-up.
constexpr std::array<bool, 3> OpenShows{true, false, false};
constexpr std::array<bool, 3> Today{false, true, false};
constexpr std::array<bool, 3> Signed{false, false, true};
constexpr std::array<bool, 3> ToCome{false, false, false};

TEST_F(Sign, FirstSignInPaysDayOneAndStoresTheCycle) {
    struct Case {
        Language language;
        const char* alert;
    };
    for (const Case& c : {Case{Language::English, "Congratulations on signing get 200 coin rewards!"},
                          Case{Language::Chinese, "恭喜签到获得 200 金币奖励!"}}) {
        SCOPED_TRACE(c.alert);
        // The previous language has already signed day one, so without the wipe node 1 would show
        // as signed instead of today.
        store().DeleteAll();
        BrawnManager::Instance().Reset();
        LanguageManager::mLanguage = c.language;
        SignPanel* p = Open<SignPanel>();
        EXPECT_EQ(Shows(p, 1), Today);
        for (int d = 2; d <= 7; ++d)
            EXPECT_EQ(Shows(p, d), ToCome) << d;

        Press(p, 1, 4);
        EXPECT_EQ(BrawnManager::Instance().Coins(), 200);
        EXPECT_TRUE(Alerted(c.alert));
        EXPECT_EQ(store().GetInt("checkDayCount", -1), 1);
        EXPECT_EQ(store().GetString("checkDay"), SignPanel::FormatDay(now));
        // The first sign-in writes the whole cycle, not just its own day: mark 0 becomes 2 and the
        // six others 1.
        EXPECT_EQ(Stored(), (std::array<int, 7>{2, 1, 1, 1, 1, 1, 1}));
        EXPECT_EQ(Shows(p, 1), Signed);
        EXPECT_GT(homeCoins, 0);
        Close<SignPanel>();
    }
}

TEST_F(Sign, ASecondSignOnTheFirstDayIsRefused) {
    SignPanel* p = Open<SignPanel>();
    Press(p, 1, 4);
    // Calls the panel directly, because the today child is hidden once the day is signed.
    p->Sign(1);
    EXPECT_TRUE(Alerted("Signed in!"));
    EXPECT_EQ(BrawnManager::Instance().Coins(), 200);
    EXPECT_EQ(store().GetInt("checkDayCount"), 1);
}

TEST_F(Sign, EachCalendarDayIsTheNextDayOfTheCycle) {
    struct Case {
        Clock::time_point when;
        int day;  // the day node shown as today
        int coins;
    };
    // The first sign-in is at 23:30 on 10 March.
    for (const Case& c : {Case{Local(2026, 3, 11, 0, 1), 2, 400}, Case{Local(2026, 3, 16, 9, 0), 7, 5000}}) {
        SCOPED_TRACE(c.day);
        store().DeleteAll();
        BrawnManager::Instance().Reset();
        now = Local(2026, 3, 10, 23, 30);
        FirstSignIn();
        // The stored date is that of the first sign-in, from which the day index is counted. A
        // later sign-in must leave it alone, or the count would start again at 0.
        const std::string firstDay = store().GetString("checkDay");

        now = c.when;
        SignPanel* p = Open<SignPanel>();
        // Calendar days count, not spans of 24 hours: from 23:30 to 00:01 is 31 minutes, yet
        // DiffDay is 1 and node 2 is today. 16 March gives 6 and node 7, the last.
        EXPECT_EQ(p->DiffDay(), c.day - 1);
        EXPECT_EQ(Shows(p, c.day), Today);
        Press(p, c.day, 4);
        EXPECT_EQ(BrawnManager::Instance().Coins(), 200 + c.coins);
        EXPECT_EQ(store().GetString("checkDay"), firstDay);
        // The count is of sign-ins, not of days gone by: it is 2 on day seven as well, with five
        // days missed between.
        EXPECT_EQ(store().GetInt("checkDayCount"), 2);
        // A second sign on a later day only logs.
        p->Sign(c.day);
        EXPECT_TRUE(log.Has("今日已签到"));
        EXPECT_EQ(BrawnManager::Instance().Coins(), 200 + c.coins);
        Close<SignPanel>();
    }
}

TEST_F(Sign, AMissedDayIsMadeUpAfterAVideo) {
    FirstSignIn();
    now = Local(2026, 3, 11);
    SignPanel* p = Open<SignPanel>();
    Press(p, 2, 4);
    Close<SignPanel>();

    now = Local(2026, 3, 13);  // day index 2 missed
    // Signed on the 10th and 11th and skipped on the 12th, the cycle is now at day index 3: node 3
    // offers the make-up and node 4 is today.
    p = Open<SignPanel>();
    EXPECT_EQ(Shows(p, 3), OpenShows);
    EXPECT_EQ(Shows(p, 4), Today);
    const int coins = BrawnManager::Instance().Coins();

    Press(p, 3, 3);
    EXPECT_TRUE(Sent("TestADShowVideo", "sign"));
    // A refused video pays nothing and leaves the mark at 1, so the same button can be pressed
    // again below.
    Refuse();
    EXPECT_TRUE(Alerted("Only by watching the complete video can the endorsement be successful!"));
    EXPECT_EQ(BrawnManager::Instance().Coins(), coins);
    EXPECT_EQ(store().GetInt("CheckInRecord2"), 1);

    Press(p, 3, 3);
    Watch();
    EXPECT_EQ(BrawnManager::Instance().Coins(), coins + 600);
    EXPECT_EQ(store().GetInt("CheckInRecord2"), 2);
    // A make-up marks its day as signed but does not raise the count, which stays at the two
    // ordinary sign-ins.
    EXPECT_EQ(store().GetInt("checkDayCount"), 2);
    EXPECT_EQ(Shows(p, 3), Signed);
    EXPECT_EQ(Shows(p, 4), Today);  // today is still to sign
}

TEST_F(Sign, AVideoWatchedAfterThePanelClosedStillPays) {
    FirstSignIn();
    now = Local(2026, 3, 16);  // day index 4 has passed
    SignPanel* p = Open<SignPanel>();
    Press(p, 5, 3);
    Close<SignPanel>();
    Watch();
    // The results are read from the wallet and the store, not from p, whose panel was closed
    // before the video ended.
    EXPECT_EQ(BrawnManager::Instance().Coins(), 200 + 900);
    EXPECT_EQ(store().GetInt("CheckInRecord4"), 2);
}

TEST_F(Sign, OnlyDaysThatHavePassedCanBeMadeUp) {
    struct Case {
        int openedOn;  // day index of the opening, from the first sign-in on 10 March
        int offered;   // day nodes before it offer a make-up, those after it nothing
    };
    // The second case opens on 13 March, day index 3: nodes 2 and 3 offer a make-up, node 4 is
    // today and 5 to 7 show nothing. In the first, nodes 2 to 7 are all still to come.
    for (const Case& c : {Case{0, 1}, Case{3, 4}}) {
        SCOPED_TRACE(c.openedOn);
        store().DeleteAll();
        BrawnManager::Instance().Reset();
        now = Local(2026, 3, 10);
        FirstSignIn();
        now = Local(2026, 3, 10 + c.openedOn);
        SignPanel* p = Open<SignPanel>();
        for (int d = 2; d <= 7; ++d) {
            if (d != c.offered) {
                EXPECT_EQ(Shows(p, d), d < c.offered ? OpenShows : ToCome) << d;
            }
        }
        // Asked for anyway, a day to come (or today) asks no video and pays nothing.
        calls.clear();
        for (int d = c.offered; d <= 7; ++d)
            p->BuSign(d);
        // Had any BuSign above been accepted, this finished video would pay it, and the coins
        // would no longer be 200.
        Watch();
        EXPECT_FALSE(Sent("TestADShowVideo", "sign"));
        EXPECT_EQ(BrawnManager::Instance().Coins(), 200);
        EXPECT_EQ(store().GetInt("CheckInRecord6"), 1);
        Close<SignPanel>();
    }
}

TEST_F(Sign, ADateItCannotUseStartsANewCycle) {
    struct Case {
        const char* name;
        std::string storedDay;
        Clock::time_point when;
    };
    // now is copied into the cases when the list is built, so assigning it in the loop does not
    // shift a later case. 3 March is seven days before 10 March, one past the highest day index of
    // 6.
    for (const Case& c :
         {Case{"unreadable", "Tuesday", now}, Case{"impossible", "2026/02/31", now},
          Case{"past the seventh day", "2026/03/03", now}, Case{"three days ahead", "2026/03/13", now},
          Case{"the last day", "9999/12/31", now},
          Case{"a clock set back", "2026/03/10", Local(2026, 3, 8)}}) {
        SCOPED_TRACE(c.name);
        store().DeleteAll();
        BrawnManager::Instance().Reset();
        store().SetInt("checkDayCount", 4);
        store().SetString("checkDay", c.storedDay);
        // Four signed days, with the marks 2, 2, 2, 2, 1, 1, 1 and a matching count of 4. These
        // are valid in themselves, so only the date can make the panel start over.
        for (int i = 0; i < 7; ++i)
            store().SetInt("CheckInRecord" + std::to_string(i), i < 4 ? 2 : 1);
        now = c.when;
        SignPanel* p = Open<SignPanel>();
        EXPECT_EQ(Shows(p, 1), Today);
        EXPECT_EQ(Shows(p, 4), ToCome);
        Press(p, 1, 4);
        EXPECT_EQ(BrawnManager::Instance().Coins(), 200);
        EXPECT_EQ(store().GetInt("checkDayCount"), 1);
        EXPECT_EQ(store().GetString("checkDay"), SignPanel::FormatDay(now));
        EXPECT_EQ(Stored(), (std::array<int, 7>{2, 1, 1, 1, 1, 1, 1}));
        Close<SignPanel>();
    }
    // The log gathers over all the cases, so warnings from the first and fourth can be looked up
    // after the loop.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Tuesday\" cannot be read"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"2026/03/13\" lies after today"));
}

// A count or a mark no sign-in could leave (an outside tool's) is mended, named in a warning,
// and the cycle goes on from what the marks say.
TEST_F(Sign, StoredCountsAndMarksOutOfRangeAreMended) {
    struct Case {
        const char* name;
        int count;
        int firstMark;
        int laterSignedDay;  // the day node that takes today's sign-in afterwards
    };
    // With no day signed, the count is mended to 0 and node 1 takes today's sign-in. With day one
    // signed the day before, it is mended to 1, node 2 is today, and signing brings it to 2.
    for (const Case& c : {Case{"count far below", INT32_MIN, 0, 1}, Case{"count far above", INT32_MAX, 0, 1},
                          Case{"count below, day one signed", -3, 2, 2}}) {
        SCOPED_TRACE(c.name);
        store().DeleteAll();
        BrawnManager::Instance().Reset();
        // A capture for each case, so that a warning from an earlier one cannot satisfy the
        // checks.
        testsupport::LogCapture warnings;
        store().SetInt("checkDayCount", c.count);
        store().SetInt("CheckInRecord0", c.firstMark);
        store().SetInt("CheckInRecord3", 77);
        if (c.firstMark == 2)
            store().SetString("checkDay", SignPanel::FormatDay(now - std::chrono::hours(24)));
        SignPanel* p = Open<SignPanel>();
        EXPECT_TRUE(warnings.Contains(engine::LogLevel::Warning, "\"checkDayCount\"")) << c.count;
        EXPECT_TRUE(warnings.Contains(engine::LogLevel::Warning, "\"CheckInRecord3\""));
        EXPECT_EQ(store().GetInt("CheckInRecord3"), 0);
        // A second store opened on the same directory shows that the mended count is already on
        // disk, not only in the store in use.
        EXPECT_EQ(engine::PreferenceStore(dir.path).GetInt("checkDayCount", -1), c.firstMark == 2 ? 1 : 0);
        EXPECT_EQ(Shows(p, c.laterSignedDay), Today);
        Press(p, c.laterSignedDay, 4);
        EXPECT_EQ(Shows(p, c.laterSignedDay), Signed);
        EXPECT_EQ(store().GetInt("checkDayCount"), c.firstMark == 2 ? 2 : 1);
        Close<SignPanel>();
    }
}

TEST(SignDay, TheShortDateReadsBackAsTheSameDay) {
    const auto t = Local(2026, 12, 31, 23, 59);
    auto back = SignPanel::ParseDay(SignPanel::FormatDay(t));
    ASSERT_TRUE(back);
    // The short date drops the time of day, so the texts are compared and not the time points.
    EXPECT_EQ(SignPanel::FormatDay(*back), "2026/12/31");
    // A month out of range, a trailing character, a wrong separator and an oversized year must
    // each be refused, not read in part.
    for (const char* bad : {"", "2026/13/01", "2026/1/1x", "2026-01-01", "99999999/1/1"})
        EXPECT_FALSE(SignPanel::ParseDay(bad)) << bad;
}

}  // namespace
