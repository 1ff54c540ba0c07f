// The home hub, headless through the binary: one script clicks every panel the hub opens (coins,
// brawns, sign-in, the gun shop and its three tabs, the wheel, the gift pack, the nine boxes, the
// ring draw, the level select's unlock offer) and asks for each rewarded video once; the native
// layer's operations open the rain and the lucky bag. Once with videos that are watched, once
// with videos that are closed; afterwards the preference store holds exactly the keys the
// clicks wrote, with their values.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <map>
#include <set>
#include <sstream>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Sqlite.h"
#include "shell/SignPanel.h"
#include "tests/support/RunGame.h"
#include "tests/support/TestPaths.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunGameUndrawn;

struct HubRun {
    std::string log;
    std::filesystem::path data;
};

// The sign-in cycle began two calendar days ago with its first day signed, so today is the
// third day and the second one, passed unsigned, can be made up.
void StoreCycleFromTwoDaysAgo(const std::filesystem::path& data) {
    std::time_t now = std::time(nullptr);
    std::tm day{};
    localtime_r(&now, &day);
    day.tm_mday -= 2;
    day.tm_hour = 12;
    day.tm_isdst = -1;
    engine::PreferenceStore store(data);
    store.SetInt("checkDayCount", 1);
    store.SetString("checkDay",
                    SignPanel::FormatDay(std::chrono::system_clock::from_time_t(std::mktime(&day))));
    for (int i = 0; i < 7; ++i)
        store.SetInt("CheckInRecord" + std::to_string(i), i == 0 ? 2 : 1);
    store.Save();
}

HubRun RunHub(const std::string& name, const std::string& nativeConfig) {
    auto dir = testsupport::TempDir(name);
    std::filesystem::create_directories(dir / "data");
    StoreCycleFromTwoDaysAgo(dir / "data");
    const auto fixtures = testsupport::FixturesDir() / "app";
    auto r = RunGameUndrawn({"--headless",
                             "--scene",
                             "MainScene",
                             "--seed",
                             "7",
                             "--window",
                             "640x360",
                             "--dt",
                             "0.1",
                             "--frames",
                             "1500",
                             "--lang",
                             "en",
                             "--native-config",
                             (fixtures / nativeConfig).string(),
                             "--script",
                             (fixtures / "HomeHubVideos.script").string(),
                             "--log-file",
                             (dir / "log.txt").string(),
                             "--data-dir",
                             (dir / "data").string()});
    EXPECT_EQ(r.exitCode, 0) << r.output.substr(0, 4000);
    return {ReadFile(dir / "log.txt"), dir / "data"};
}

std::set<std::string> StoredKeys(const std::filesystem::path& data) {
    engine::sqlite::Connection db;
    EXPECT_TRUE(db.Open(data / engine::PreferenceStore::FileName).Ok());
    engine::sqlite::Statement q;
    EXPECT_TRUE(db.Prepare("SELECT key FROM prefs", q).Ok());
    std::set<std::string> keys;
    while (q.Step().Row())
        keys.insert(q.ColumnText(0));
    return keys;
}

struct LogLine {
    int frame;
    std::string text;
};

// "[frame][level] text" lines.
std::vector<LogLine> Lines(const std::string& log) {
    std::vector<LogLine> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        const size_t close = line.find("] ");
        if (line.empty() || line[0] != '[' || close == std::string::npos) continue;
        lines.push_back({std::atoi(line.c_str() + 1), line.substr(close + 2)});
    }
    return lines;
}

size_t Count(const std::string& log, const std::string& text) {
    size_t n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        ++n;
    return n;
}

// What the random draws of the run gave, read from their log lines: "奖励N金币" / "奖励N体力"
// (wheel, nine boxes, lucky bag), "抽奖:k" (ring draw), and the boxes opened by the nine-box
// draw (its prize names its box).
struct Draws {
    int coins = 0;
    int brawns = 0;
    std::vector<int> ringBoxes;
    std::set<int> girdBoxes;
};

Draws ReadDraws(const std::string& log, int girdFrom, int girdTo) {
    static const std::map<std::string, int> girdBoxOfPrize = {
        {"奖励100金币", 0}, {"奖励1体力", 1},   {"奖励200金币", 2}, {"奖励2体力", 3},   {"奖励300金币", 4},
        {"奖励3体力", 5},   {"奖励400金币", 6}, {"奖励4体力", 7},   {"奖励2000金币", 8}};
    const std::string prize = "奖励";
    const std::string ring = "抽奖:";
    Draws d;
    for (const LogLine& l : Lines(log)) {
        const std::string& t = l.text;
        if (t.starts_with(prize) && (t.ends_with("金币") || t.ends_with("体力"))) {
            (t.ends_with("金币") ? d.coins : d.brawns) += std::atoi(t.c_str() + prize.size());
            if (l.frame >= girdFrom && l.frame < girdTo) d.girdBoxes.insert(girdBoxOfPrize.at(t));
        } else if (t.starts_with(ring)) {
            d.ringBoxes.push_back(std::atoi(t.c_str() + ring.size()));
        }
    }
    return d;
}

// Frames of the nine-box part of the script.
constexpr int GirdFrom = 840;
constexpr int GirdTo = 1000;

// Keys every run writes whatever the videos answer: the first-run seed, the audio values, the
// third day's sign-in, gun 0 and the first coat, role and rare coat, which the shops give at opening
// (the rare one owned, not worn: the predator keeps the coat shop's coat on).
std::map<std::string, int> KeysWithoutVideos() {
    return {
        {"FirstTestValue", 1}, {"CheckInRecord0", 2}, {"CheckInRecord1", 1},  {"CheckInRecord2", 2},
        {"CheckInRecord3", 1}, {"CheckInRecord4", 1}, {"CheckInRecord5", 1},  {"CheckInRecord6", 1},
        {"checkDayCount", 2},  {"Vantrel0", 1},       {"TovelItemSkin0", 2},  {"CurrentTovelSkinNum", 0},
        {"RunItemSkin0", 2},   {"CurrentSkinNum", 0}, {"HollimItemSkin0", 1}, {"CurrentHollimSkinNum", 0}};
}

const std::set<std::string> OtherKeys = {"GameMusicValue", "GameSoundValue", "TestBrawnsTime", "checkDay",
                                         "TestCoins",      "TestBrawns",     "TestLevels"};

void ExpectStore(const std::filesystem::path& data, const std::map<std::string, int>& ints, int coins,
                 int brawns, int levels) {
    std::set<std::string> expected = OtherKeys;
    for (const auto& [key, value] : ints)
        expected.insert(key);
    EXPECT_EQ(StoredKeys(data), expected);

    engine::PreferenceStore store(data);
    for (const auto& [key, value] : ints)
        EXPECT_EQ(store.GetInt(key, -99), value) << key;
    EXPECT_EQ(store.GetInt("TestCoins"), coins);
    EXPECT_EQ(store.GetInt("TestBrawns"), brawns);
    EXPECT_EQ(store.GetInt("TestLevels"), levels);
    EXPECT_EQ(store.GetFloat("GameMusicValue"), 1.0f);
    EXPECT_EQ(store.GetFloat("GameSoundValue"), 1.0f);
    EXPECT_FALSE(store.GetString("TestBrawnsTime").empty());
    EXPECT_FALSE(store.GetString("checkDay").empty());
}

TEST(HomeHubRun, WatchedVideosGrantEachRewardOnceAndTheStoreHoldsItsKeys) {
    const HubRun run = RunHub("home-hub-success", "HomeHubVideoSuccess.json");
    EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;

    // Every placement asked once, each answered with its own notice.
    for (const char* placement : {"Coins", "Brawns", "sign", "unlockSkin", "Draws", "GetPackItem", "GirdDraw",
                                  "GetDrawCount", "unLock"}) {
        EXPECT_EQ(Count(run.log, std::string("Cell: TestADShowVideo , parame: ") + placement + " ="), 1u)
            << placement;
    }
    EXPECT_EQ(Count(run.log, "Cell: ADShowVideo , parame: Random props ="), 1u);
    for (const char* alert :
         {"Congratulations on successfully get 2000 coins!", "Congratulations on successfully get 10 brawns!",
          "Congratulations on signing get 600 coin rewards!",
          "Congratulations on signing get 400 coin rewards!",
          "Congratulations on successfully obtaining a new skin!",
          "Successfully obtained 5 chances of winning the lottery!",
          "Congratulations on successfully unlocking the next level!"}) {
        EXPECT_EQ(Count(run.log, std::string("parame: ") + alert + " ="), 1u) << alert;
    }
    EXPECT_EQ(Count(run.log, "结束抽奖"), 1u) << "five spins, each after its notice";
    EXPECT_EQ(Count(run.log, "奖牌ID:"), 5u);
    EXPECT_NE(run.log.find("福袋雨事件处理"), std::string::npos);
    EXPECT_NE(run.log.find("随机道具事件处理"), std::string::npos);
    EXPECT_EQ(Count(run.log, "获得道具"), 1u) << "the lucky bag's video";

    const Draws d = ReadDraws(run.log, GirdFrom, GirdTo);
    ASSERT_EQ(d.ringBoxes.size(), 1u);
    ASSERT_EQ(d.girdBoxes.size(), 3u) << "two free boxes and one after the video";
    static const int ringCoins[8] = {0, 600, 0, 1000};
    static const int ringBrawns[8] = {10, 0, 20, 0};
    static const char* ringItems[8] = {nullptr,        nullptr,      nullptr,        nullptr,
                                       "ItemTrailer3", "ItemTruck3", "ItemTrailer4", "ItemTrailer5"};
    const int ring = d.ringBoxes[0];

    auto ints = KeysWithoutVideos();
    ints["CheckInRecord1"] = 2;  // the make-up of day 2
    ints["HollimItemSkin1"] = 1;
    ints["KelvanePackGetState"] = 1;
    ints["ItemTruck1"] = 1;
    ints["ItemTrailer7"] = 1;
    ints["KelvaneLotteryDrawCount"] = 4;
    for (int box : d.girdBoxes)
        ints["GirdBox" + std::to_string(box)] = 1;
    if (ringItems[ring]) ints[ringItems[ring]] = 1;
    // Coins: the video's 2000, the sign-in's 600 and the make-up's 400, then the draws.
    ExpectStore(run.data, ints, 2000 + 600 + 400 + d.coins + ringCoins[ring],
                10 + 10 + d.brawns + ringBrawns[ring], 2);
}

TEST(HomeHubRun, ClosedVideosGrantNothingAndTellTheFailure) {
    const HubRun run = RunHub("home-hub-fail", "HomeHubVideoFail.json");
    EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
    for (const char* alert :
         {"Failed to collect coins!", "Failed to collect brawns!",
          "Only by watching the complete video can the endorsement be successful!", "Failed to claim skin!",
          "Lottery failed!", "Failed to obtain Package!", "Failed to draw lottery!",
          "Failed to get draw count!", "Unlock level failed!"}) {
        EXPECT_EQ(Count(run.log, std::string("parame: ") + alert + " ="), 1u) << alert;
    }
    EXPECT_EQ(Count(run.log, "奖牌ID:"), 0u) << "no spin without the video";
    EXPECT_EQ(Count(run.log, "获得道具"), 0u);

    // Only the two free boxes paid; the sign-in paid its 600.
    const Draws d = ReadDraws(run.log, GirdFrom, GirdTo);
    ASSERT_EQ(d.girdBoxes.size(), 2u);
    auto ints = KeysWithoutVideos();
    for (int box : d.girdBoxes)
        ints["GirdBox" + std::to_string(box)] = 1;
    ExpectStore(run.data, ints, 600 + d.coins, 10 + d.brawns, 1);
}

}  // namespace
