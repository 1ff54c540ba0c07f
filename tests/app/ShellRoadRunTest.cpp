// The shell's whole road, headless through the binary and clicked as a player would: from
// scene 0 over the start screen into "Main", home through the overlay's pause panel, the level
// select, a level won at its escape point, the win panel's Next, and home again. The level file
// of the extra resources root puts level 1's escape point on its start, so the win does not
// hang on steering.
#include <gtest/gtest.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/RunGame.h"
#include "tests/support/TestPaths.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunGameUndrawn;

struct Language {
    const char* flag;
    const char* logLine;
    const char* message;    // the notice of the game scenes
    const char* levelsBtn;  // the home hub's level select button
};

void PrintTo(const Language& lang, std::ostream* os) {
    *os << lang.flag;
}

class ShellRoadRun : public testing::TestWithParam<Language> {};

// The active text of the node at `path` in a scene dump, or "" when there is none.
std::string TextAt(const nlohmann::json& dump, const std::string& path) {
    for (const auto& n : dump["nodes"]) {
        if (n["path"] == path && n["active"].get<bool>() && n.contains("text")) return n["text"];
    }
    return "";
}

TEST_P(ShellRoadRun, SceneZeroToALevelWonAndHomeAgain) {
    const Language& lang = GetParam();
    auto dir = testsupport::TempDir(std::string("shell-road-") + lang.flag);
    const auto fixtures = testsupport::FixturesDir() / "app";
    auto dumpAt = [&](int frame) {
        return std::to_string(frame) + ":" + (dir / (std::to_string(frame) + ".json")).string();
    };
    const auto began = std::chrono::steady_clock::now();
    auto r = RunGameUndrawn({"--headless",
                             "--window",
                             "320x180",
                             "--dt",
                             "0.05",
                             "--frames",
                             "820",
                             "--lang",
                             lang.flag,
                             "--script",
                             (fixtures / "ShellRoad.txt").string(),
                             "--assets",
                             (fixtures / "ShellRoad").string(),
                             "--log-file",
                             (dir / "log.txt").string(),
                             "--data-dir",
                             (dir / "data").string(),
                             "--dump-at",
                             dumpAt(95),
                             "--dump-at",
                             dumpAt(250),
                             "--dump-at",
                             dumpAt(820)});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Brawns come back on the wall clock, one per 300 s counted from the first home visit; only a
    // run that slow can have earned one back before the second visit.
    const int refilled = std::chrono::steady_clock::now() - began >= std::chrono::seconds(300) ? 1 : 0;
    const std::string log = ReadFile(dir / "log.txt");

    // Each text after the one before it: the scene loads, the placements and the shell's own lines.
    const std::vector<std::string> road = {
        "Scene loaded: QPrivacyPolicy", lang.logLine, "加载场景111", "Scene loaded: StartScene",
        "显示开始界面", "parame: 106", "parame: 102", "parame: 144", "Scene loaded: Main",
        "parame: 108",  // the game scene's placement
        // The overlay's pause button, then the pause panel's Home.
        ": click GamePanel/Form/PauseBtn", "Cell: ADShowNative , parame: 101",
        ": click PausePanel/Form/Window/HomeBtn", "Cell: ADShowNative , parame: 106",
        "Scene loaded: LoadHomeScene", "parame: 102", "parame: 144", "Scene loaded: MainScene",
        "Cell: ADShowNative , parame: 106",                        // the home hub
        ": click PlayOneBtn", "Cell: ADShowNative , parame: 105",  // the level select
        ": click LevelPanel/Form/Window/Pages/Page1/Level1", "Scene loaded: LoadScene", "parame: 102",
        "] 关卡:1\n", "parame: 144", "Scene loaded: GameScene", "] Battle\n", "Level 1: escape point reached",
        "Cell: TestADShowNative , parame: 103",  // the win panel
        ": click WinPanel/Form/Window/NextBtn", "Cell: ADShowNative , parame: 108", "Scene loaded: LoadScene",
        "] 关卡:2\n", "Scene loaded: GameScene", ": click GamePanel/Form/PauseBtn",
        "Cell: ADShowNative , parame: 101", ": click PausePanel/Form/Window/HomeBtn",
        "Scene loaded: LoadHomeScene", "Scene loaded: MainScene", "Cell: ADShowNative , parame: 106"};
    size_t at = 0;
    for (const std::string& text : road) {
        size_t found = log.find(text, at);
        ASSERT_NE(found, std::string::npos) << "not after offset " << at << ": " << text << "\n" << log;
        at = found + text.size();
    }
    EXPECT_EQ(log.find("Level 2: escape point reached"), std::string::npos);
    EXPECT_EQ(log.find("[warning] Script"), std::string::npos) << log;  // every click found its button
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;

    // What the player saw: the notice in "Main", the seeded hub, and the hub after two starts.
    auto dump = [&](int frame) {
        return nlohmann::json::parse(ReadFile(dir / (std::to_string(frame) + ".json")));
    };
    EXPECT_EQ(TextAt(dump(95), "Canvas/MsgPanel/Form/Window/Message"), lang.message);
    const auto seeded = dump(250);
    EXPECT_EQ(TextAt(seeded, "Canvas/MainPanel/Form/BrawnBox/Brawns"), "10/10");
    EXPECT_EQ(TextAt(seeded, "Canvas/MainPanel/Form/Play/PlayOneBtn/Label"), lang.levelsBtn);
    const std::string left = TextAt(dump(820), "Canvas/MainPanel/Form/BrawnBox/Brawns");
    EXPECT_TRUE(left == "8/10" || (refilled && left == "9/10")) << left;

    // The level start and the Next each spent a brawn; the win of level 1 unlocked level 2.
    engine::PreferenceStore store(dir / "data");
    const int brawns = store.GetInt("TestBrawns", -1);
    EXPECT_TRUE(brawns == 8 || (refilled && brawns == 9)) << brawns;
    EXPECT_EQ(store.GetInt("TestLevels", -1), 2);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShellRoadRun,
                         testing::Values(Language{"en", "English=======================",
                                                  "Find a place to escape! Get out of here!", "Levels"},
                                         Language{"zh", "Chinese=======================",
                                                  "寻找逃离地点!尽快逃出这里!", "选择关卡"}),
                         [](const testing::TestParamInfo<Language>& info) {
                             return std::string(info.param.flag);
                         });

}  // namespace
