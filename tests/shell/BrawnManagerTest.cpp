/*
 * Drives the one shared BrawnManager against a preference store in a temporary folder, checking
 * what its getters return and what a store reopened from that folder holds. The fixture resets the
 * wallet around each test, since the same instance serves them all, and collects log lines so that
 * refusals and warnings can be checked. Refill tests write a stamp, replace the clock with a fixed
 * time and run one step, so elapsed time is exact. The last tests set the process time zone and
 * put it back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "shell/BrawnManager.h"
#include "tests/support/RunGame.h"

namespace {

using Clock = BrawnManager::Clock;

struct Wallet : ::testing::Test {
    std::filesystem::path dir = testsupport::TempDir("wallet");
    engine::Engine engine;
    BrawnManager& wallet = BrawnManager::Instance();
    std::vector<std::string> log;
    // Members are built in declaration order, so log must stay above sink: the callback writes to
    // it from the moment it is registered. The text arrives as a view and is copied to outlive the
    // call.
    int sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view t) { log.emplace_back(t); });

    void SetUp() override {
        engine.AddService(std::make_unique<engine::PreferenceStore>(dir));
        wallet.Reset();
    }
    void TearDown() override {
        wallet.Reset();
        // The callback holds a pointer to this fixture, so it has to go before the fixture is
        // destroyed.
        engine::Log::RemoveSink(sink);
    }
    // A store reopened from the file: what the next run would see.
    engine::PreferenceStore Reopened() const { return engine::PreferenceStore(dir); }
    // Matches a whole line, not a part of one.
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
};

TEST_F(Wallet, FreshInstallReadsAbsentValues) {
    EXPECT_EQ(wallet.Coins(), 0);
    EXPECT_EQ(wallet.Brawns(), 0);
    EXPECT_EQ(wallet.Levels(), 0);
    EXPECT_EQ(wallet.MusicValue(), 0.0f);  // the field's 1.0 is never returned by a read
    EXPECT_EQ(wallet.SoundValue(), 0.0f);
}

TEST_F(Wallet, EveryChangeIsSavedAtOnce) {
    // Coins may go below zero: 0 + 250 - 300 leaves -50.
    wallet.AddCoins(250);
    wallet.DelCoins(300);
    wallet.SetBrawns(9);
    // 9 + 2 would pass the limit of 10, so nothing is added, not even the one point that fits. The
    // next call reaches 10 exactly and is accepted, and AddBrawns then takes it to 20.
    wallet.AddBrawnByTime(2);  // refused whole
    wallet.AddBrawnByTime(1);
    wallet.AddBrawns(10);  // no cap
    wallet.SetLevels(3);
    wallet.NextLevel();
    wallet.ChangeMusicValue(1);
    // The engine's own store is still open here, so these values must have reached the disk
    // without a shutdown or a separate save.
    auto store = Reopened();
    EXPECT_EQ(store.GetInt("TestCoins"), -50);
    EXPECT_EQ(store.GetInt("TestBrawns"), 20);
    EXPECT_EQ(store.GetInt("TestLevels"), 4);
    EXPECT_EQ(store.GetFloat("GameMusicValue"), 1.0f);
    EXPECT_TRUE(Logged("体力已达上限!"));
    EXPECT_EQ(wallet.levels, 4);
}

// A direct write to the store shows through only while the cached number is 0: the 7 replaces a 0,
// but the 1 does not replace the cached 5.
TEST_F(Wallet, NotLoadedValuesAreReadAgainFromTheStore) {
    engine::Prefs().SetInt("TestCoins", 0);
    engine::Prefs().SetInt("TestLevels", 1);
    EXPECT_EQ(wallet.Coins(), 0);
    EXPECT_EQ(wallet.Levels(), 1);
    engine::Prefs().SetInt("TestCoins", 7);  // written behind the wallet's back
    EXPECT_EQ(wallet.Coins(), 7);            // 0 counts as not loaded
    wallet.SetBrawns(5);
    engine::Prefs().SetInt("TestBrawns", 1);
    EXPECT_EQ(wallet.Brawns(), 5);  // served from the cache
}

TEST_F(Wallet, CountsSaturateInsteadOfOverflowing) {
    // Five below the limit, so adding 10 would overflow a signed int, which is undefined behaviour
    // in C++. The sum has to be limited before it is stored.
    wallet.SetCoins(INT_MAX - 5);
    wallet.AddCoins(10);
    EXPECT_EQ(wallet.Coins(), INT_MAX);
    wallet.SetCoins(INT_MIN + 5);
    wallet.DelCoins(10);
    EXPECT_EQ(wallet.Coins(), INT_MIN);
    wallet.SetBrawns(INT_MAX);
    wallet.AddBrawns(1);
    EXPECT_EQ(wallet.Brawns(), INT_MAX);
    wallet.AddBrawnByTime(1);  // far above the cap: refused
    EXPECT_EQ(wallet.Brawns(), INT_MAX);
    wallet.SetLevels(INT_MAX);
    wallet.NextLevel();
    EXPECT_EQ(Reopened().GetInt("TestLevels"), INT_MAX);
}

// Values left in the store by an outside tool: each is mended once at its first read, in the
// store as well, with a warning naming its key; absent keys and good values read as they are.
TEST_F(Wallet, StoredValuesOutsideTheShellsRangeAreMendedAtTheirFirstRead) {
    engine::PreferenceStore& store = engine::Prefs();
    store.SetInt("TestCoins", INT_MIN);
    store.SetInt("TestBrawns", -4);
    store.SetInt("TestLevels", -9);
    store.SetFloat("GameMusicValue", -1e30f);
    // NaN fails every ordered comparison, so a plain test for below 0 or above 1 would let it
    // through.
    store.SetFloat("GameSoundValue", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(wallet.Coins(), 0);
    EXPECT_EQ(wallet.Brawns(), 0);
    EXPECT_EQ(wallet.Levels(), 0);
    EXPECT_EQ(wallet.MusicValue(), 0.0f);
    EXPECT_EQ(wallet.SoundValue(), 0.0f);
    // The quotes around the key keep a longer name that contains it from being counted.
    for (const char* key : {"TestCoins", "TestBrawns", "TestLevels", "GameMusicValue", "GameSoundValue"}) {
        const int warned = static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& l) {
            return l.find(std::string("\"") + key + "\"") != std::string::npos;
        }));
        EXPECT_EQ(warned, 1) << key;
    }
    engine::PreferenceStore next = Reopened();
    // The default of -1 tells a stored 0 from a missing key, which would read as -1.
    EXPECT_EQ(next.GetInt("TestCoins", -1), 0);
    EXPECT_EQ(next.GetInt("TestLevels", -1), 0);
    EXPECT_EQ(next.GetFloat("GameSoundValue", -1), 0.0f);
    // Earning from there counts up from zero.
    wallet.AddCoins(200);
    EXPECT_EQ(wallet.Coins(), 200);
    EXPECT_EQ(wallet.MusicValue(), 0.0f);  // read again: nothing more to mend or to say
    // The cached 0 sends the next read to the store, and 7 comes back as the upper end of the
    // range, as -1e30 came back as the lower end.
    store.SetFloat("GameMusicValue", 7.0f);
    EXPECT_EQ(wallet.MusicValue(), 1.0f);

    // The wallet forgets its values first, so the reads below are first reads again and an empty
    // log shows that good values raise no warning.
    wallet.Reset();
    log.clear();
    store.DeleteAll();
    EXPECT_EQ(wallet.Levels(), 0);  // absent before the first-run seeding, as ever
    store.SetInt("TestCoins", 350);
    store.SetFloat("GameMusicValue", 0.5f);
    EXPECT_EQ(wallet.Coins(), 350);
    EXPECT_EQ(wallet.MusicValue(), 0.5f);
    EXPECT_TRUE(log.empty());
}

// The refill step from a stamp at a whole second, at several elapsed times.
struct Refill : Wallet, ::testing::WithParamInterface<std::pair<double, int>> {};

TEST_P(Refill, WholeStepsOfThreeHundredSeconds) {
    auto [elapsed, expected] = GetParam();
    Clock::time_point base = Clock::from_time_t(1800000000);
    wallet.SetBrawns(0);
    wallet.SetBrawnsTime(BrawnManager::FormatStamp(base));
    auto now = base + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(elapsed));
    wallet.SetClockForTests([now] { return now; });
    bool fired = wallet.EnergyRefillStep();
    EXPECT_EQ(wallet.Brawns(), expected);
    EXPECT_EQ(fired, expected > 0);
    if (fired) {
        // The stamp moves to now, not to the last whole step: after 899 seconds two points are
        // given and the other 299 seconds are dropped.
        EXPECT_EQ(wallet.GetBrawnsTime(), BrawnManager::FormatStamp(now));
    }
}

// Elapsed time must exceed 300 seconds before a step fires, so 300.0 gives nothing. Past that the
// count is the whole quotient: 899 / 300 gives 2 and 900 / 300 gives 3.
INSTANTIATE_TEST_SUITE_P(Elapsed, Refill,
                         ::testing::Values(std::make_pair(300.0, 0), std::make_pair(300.5, 1),
                                           std::make_pair(899.0, 2), std::make_pair(900.0, 3),
                                           std::make_pair(-50.0, 0)));

TEST_F(Wallet, FullEnergyIsRefusedButResetsTheStampAndClockSetBack) {
    Clock::time_point base = Clock::from_time_t(1800000000);
    wallet.SetBrawns(10);
    wallet.SetBrawnsTime(BrawnManager::FormatStamp(base));
    wallet.SetClockForTests([base] { return base + std::chrono::seconds(301); });
    // One step is due after 301 seconds and the limit refuses it, yet the step reports true and
    // moves the stamp, so waiting at full energy does not build up points for later.
    EXPECT_TRUE(wallet.EnergyRefillStep());
    EXPECT_EQ(wallet.Brawns(), 10);
    EXPECT_EQ(wallet.GetBrawnsTime(), BrawnManager::FormatStamp(base + std::chrono::seconds(301)));

    wallet.SetBrawnsTime(BrawnManager::FormatStamp(base));
    wallet.SetClockForTests([base] { return base - std::chrono::seconds(125); });
    EXPECT_FALSE(wallet.EnergyRefillStep());
    // Minutes and seconds are each cut toward zero and keep their own sign: -125 is -2 minutes and
    // -5 seconds. Neither part is padded.
    EXPECT_EQ(BrawnManager::ElapsedText(wallet.LastElapsedSeconds()), "-2:-5");
    EXPECT_EQ(BrawnManager::ElapsedText(247.0), "4:7");
}

TEST_F(Wallet, UnreadableStampCountsAsNowAndIsRewritten) {
    wallet.SetBrawns(3);
    for (const char* stamp :
         {"", "12/23/2026 11:00:00 AM", "garbage", "0001-01-01 00:00:00", "2026-10-25 02:30:00 +2500"}) {
        wallet.SetBrawnsTime(stamp);
        // The public field gets the bad text as well as the setter, so the step meets it whichever
        // of the two it reads.
        wallet.getBrawnsTime = stamp;
        // Read as now, the stamp gives no elapsed time, so nothing is refilled.
        EXPECT_FALSE(wallet.EnergyRefillStep()) << stamp;
        EXPECT_TRUE(BrawnManager::ParseStamp(wallet.GetBrawnsTime())) << stamp;
        EXPECT_EQ(wallet.Brawns(), 3);
    }
    EXPECT_NE(
        std::find_if(log.begin(), log.end(),
                     [](const std::string& l) { return l.find("cannot be read") != std::string::npos; }),
        log.end());
    EXPECT_TRUE(BrawnManager::ParseStamp(BrawnManager::FormatStamp(Clock::now())));
}

// The stamp in a zone with daylight saving time, whatever the machine's zone.
struct WalletInBerlin : Wallet {
    // Empty when TZ was not set at all, so that TearDown can unset it again instead of leaving an
    // empty value.
    std::optional<std::string> savedZone;
    void SetUp() override {
        Wallet::SetUp();
        if (const char* tz = std::getenv("TZ")) savedZone = tz;
        setenv("TZ", "Europe/Berlin", 1);
        // Makes the C library take up the changed TZ; TearDown needs the same call after restoring
        // it.
        tzset();
    }
    void TearDown() override {
        if (savedZone) {
            setenv("TZ", savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        Wallet::TearDown();
    }
};

// 2026-10-25: clocks go back from 03:00 to 02:00, so 02:30 happens twice.
const Clock::time_point FirstHalfPastTwo = Clock::from_time_t(1792888200);   // 00:30 UTC, summer time
// 3600 seconds after the first, with the same local clock reading.
const Clock::time_point SecondHalfPastTwo = Clock::from_time_t(1792891800);  // 01:30 UTC, winter time

TEST_F(WalletInBerlin, StampsReadBackExactlyAcrossTheRepeatedHour) {
    for (Clock::time_point t : {FirstHalfPastTwo, SecondHalfPastTwo, Clock::from_time_t(1782900000)}) {
        auto back = BrawnManager::ParseStamp(BrawnManager::FormatStamp(t));
        ASSERT_TRUE(back) << BrawnManager::FormatStamp(t);
        EXPECT_EQ(Clock::to_time_t(*back), Clock::to_time_t(t)) << BrawnManager::FormatStamp(t);
    }
    // Date and time of day are equal in both, so only the stored offset can tell them apart.
    EXPECT_NE(BrawnManager::FormatStamp(FirstHalfPastTwo), BrawnManager::FormatStamp(SecondHalfPastTwo));

    wallet.SetBrawns(0);
    wallet.SetBrawnsTime(BrawnManager::FormatStamp(SecondHalfPastTwo));
    // If the stamp were taken for the first 02:30, 3901 seconds would have passed, making 13 steps
    // instead of one.
    wallet.SetClockForTests([] { return SecondHalfPastTwo + std::chrono::seconds(301); });
    EXPECT_TRUE(wallet.EnergyRefillStep());
    EXPECT_EQ(wallet.Brawns(), 1);
}

// Stamps written before the offset was stored are local time, read as before.
TEST_F(WalletInBerlin, StampsWithoutAnOffsetReadAsLocalTime) {
    // The offset follows the date in the stamp, not the season in which it is read: two hours in
    // July, one in December.
    auto summer = BrawnManager::ParseStamp("2026-07-01 12:00:00");
    ASSERT_TRUE(summer);
    EXPECT_EQ(Clock::to_time_t(*summer), 1782900000);  // 10:00 UTC
    auto winter = BrawnManager::ParseStamp("2026-12-01 12:00:00");
    ASSERT_TRUE(winter);
    EXPECT_EQ(Clock::to_time_t(*winter), 1796122800);  // 11:00 UTC
}

}  // namespace
