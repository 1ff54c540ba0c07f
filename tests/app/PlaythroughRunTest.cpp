// Two whole games played headless through the binary by a script that only clicks what a player
// sees: the menu, the opening, a kill, a meal, a pause, a death, an upgrade, the hint's video, the
// exit dialog, a second game with its level-up and death, and back to the menu; then a third game
// with a teleport while drinking and a pause taken again as the last one closes. The log, the
// dumps and the screenshots of the run are checked together. The run goes through a GL driver that
// draws nothing (the same run at a fraction of the cost); a drawn run of the first game beside it
// shows that its views really draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "tests/support/RunGame.h"
#include "tests/support/TestPaths.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunGame;

// Frames of the dumps; the script's comments say what happens around them.
constexpr int Menu = 4, Battle = 193, Killed = 701, MidMeal = 756, AfterMeal = 771, Paused = 779,
              PausedLater = 784, Resumed = 806, Upgrades = 1489, Bought = 1499, Hint = 1509, Video = 1519,
              LevelUp = 2179, Dying = 2550, BackHome = 2580, Drinking = 3009, Teleported = 3028,
              WalkedOn = 3049, PausedAgain = 3079, ResumedAgain = 3094;
// Screenshots: one per view; the drawn run ends with the first game's dialogs.
constexpr int DrawnFrames = 1559;
// A drawn view packs into 80 KB or more at 640x360, a blank frame into about 2 KB.
constexpr size_t PictureBytes = 20000;
const std::map<std::string, int> Shots = {{"menu", 4},    {"opening", 100},    {"hud", 300},
                                          {"pause", 781}, {"game-over", 1470}, {"upgrades", 1499},
                                          {"hint", 1509}, {"map", 1529},       {"settings", 1539},
                                          {"exit", 1559}, {"home-again", 2580}};

// The evidence of one run: its folder (dumps, screenshots) and its log.
struct PlayRun {
    std::filesystem::path dir;
    std::string log;

    std::vector<int> FramesOf(const std::string& text) const { return testsupport::LogFrames(log, text); }
    nlohmann::json Dump(int frame) const {
        return nlohmann::json::parse(ReadFile(dir / ("dump-" + std::to_string(frame) + ".json")));
    }
    // The dumped node whose path ends with `suffix` (a view's control).
    nlohmann::json Node(int frame, const std::string& suffix) const {
        const nlohmann::json dump = Dump(frame);
        for (const auto& n : dump["nodes"]) {
            if (n["path"].get<std::string>().ends_with(suffix)) return n;
        }
        ADD_FAILURE() << "no node " << suffix << " at frame " << frame;
        return nlohmann::json::object();
    }
    float Value(int frame, const std::string& suffix) const {
        return Node(frame, suffix).value("value", -1.0f);
    }
    float Alpha(int frame, const std::string& suffix) const {
        return Node(frame, suffix).value("alpha", -1.0f);
    }
    std::string Text(int frame, const std::string& suffix) const {
        return Node(frame, suffix).value("text", std::string("?"));
    }
    float TimeScale(int frame) const { return Dump(frame)["timeScale"].get<float>(); }
};

std::string Command(const std::string& name, const std::string& parameter) {
    return "============== Cell: " + name + " , parame: " + parameter + " ============";
}

PlayRun Play(bool drawn) {
    PlayRun run{testsupport::TempDir(drawn ? "playthrough-drawn" : "playthrough"), ""};
    const auto fixtures = testsupport::FixturesDir() / "app";
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "Main",
                                     "--window",
                                     "640x360",
                                     "--dt",
                                     "0.05",
                                     "--seed",
                                     "1",
                                     "--lang",
                                     "en",
                                     "--frames",
                                     drawn ? std::to_string(DrawnFrames) : "3109",
                                     "--script",
                                     (fixtures / "playthrough.txt").string(),
                                     "--native",
                                     "script",
                                     "--native-config",
                                     (fixtures / "playthrough-native.json").string(),
                                     "--log-file",
                                     (run.dir / "log.txt").string(),
                                     "--data-dir",
                                     (run.dir / "data").string()};
    for (int f : drawn ? std::vector<int>{}
                       : std::vector<int>{Menu,     Battle,      Killed,   MidMeal,     AfterMeal,
                                          Paused,   PausedLater, Resumed,  Upgrades,    Bought,
                                          Hint,     Video,       LevelUp,  Dying,       BackHome,
                                          Drinking, Teleported,  WalkedOn, PausedAgain, ResumedAgain}) {
        args.push_back("--dump-at");
        args.push_back(std::to_string(f) + ":" +
                       (run.dir / ("dump-" + std::to_string(f) + ".json")).string());
    }
    for (const auto& [name, f] : Shots) {
        if (drawn && f > DrawnFrames) continue;
        args.push_back("--screenshot-at");
        args.push_back(std::to_string(f) + ":" + (run.dir / (name + ".png")).string());
    }
    auto result = drawn ? RunGame(args) : testsupport::RunGameUndrawn(args);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    run.log = ReadFile(run.dir / "log.txt");
    return run;
}

void TheGameFlowRunsTwoWholeGamesAndEndsInTheMenu(const PlayRun& run) {
    EXPECT_EQ(run.FramesOf("] MainMenu\n"), (std::vector<int>{1, 1475, 2576}));
    const auto init = run.FramesOf("] GameInit\n");
    const auto battle = run.FramesOf("] Battle\n");
    const auto over = run.FramesOf("] GameOver\n");
    ASSERT_EQ(init, (std::vector<int>{6, 1575, 2590})) << "the start button begins each game";
    ASSERT_EQ(battle.size(), 3u);
    ASSERT_EQ(over.size(), 2u) << "the third game runs on to the end of the script";
    EXPECT_GT(battle[2], init[2]);
    for (size_t i = 0; i < 2; ++i) {
        // The opening flies about nine seconds of game time.
        EXPECT_GE(battle[i] - init[i], 120);
        EXPECT_LE(battle[i] - init[i], 200);
        EXPECT_GT(over[i], battle[i]);
    }
    EXPECT_LT(over[0], 1475);
    EXPECT_LT(over[1], 2576);
    EXPECT_EQ(run.FramesOf("] 8_____更改状态\n"), over) << "each game over is the predator's death";
    EXPECT_EQ(run.FramesOf("] Script: "), std::vector<int>{}) << "every clicked control was on screen";
}

void TheViewsSendTheirNativeCommands(const PlayRun& run) {
    // Menu (1), HUD (2) and game over (4), each once per load.
    EXPECT_EQ(run.FramesOf(Command("onReqOperate", "1")), (std::vector<int>{1, 1475, 2576}));
    EXPECT_EQ(run.FramesOf(Command("onReqOperate", "2")), (std::vector<int>{6, 1575, 2590}));
    const auto over = run.FramesOf("] GameOver\n");
    EXPECT_EQ(run.FramesOf(Command("onReqOperate", "4")), over);
    EXPECT_EQ(run.FramesOf(Command("TestADShowNative", "104")), over);
    EXPECT_EQ(run.FramesOf(Command("ADShowNative", "106")), (std::vector<int>{1, 1475, 2576}));
    // The pause button: its two commands at the click's release.
    EXPECT_EQ(run.FramesOf(Command("ADShowNative", "101")), (std::vector<int>{777, 3055, 3068}));
    EXPECT_EQ(run.FramesOf(Command("TestADInterstitial", "")), (std::vector<int>{777, 3055, 3068}));
    // The game's overlay reports its opening; then every HUD touch reports, the stick's first push
    // (from the movement keys) first.
    const auto touches = run.FramesOf(Command("ADShowNative", "108"));
    ASSERT_GE(touches.size(), 2u);
    EXPECT_EQ(touches[0], 1);
    EXPECT_EQ(touches[1], 196);
    // The refused upgrade opens the hint (107 on its load); its video is asked for.
    EXPECT_EQ(run.FramesOf("] 金钱不足！\n"), std::vector<int>{1505});
    EXPECT_EQ(run.FramesOf(Command("ADShowNative", "107")), std::vector<int>{1505});
    EXPECT_EQ(run.FramesOf(Command("TestADShowVideo", "Draws")), std::vector<int>{1515});
}

void TheKillTheMealAndTheLevelUpMoveTheBarsAndTexts(const PlayRun& run) {
    // The first wolf: 700 experience on level 1.
    EXPECT_EQ(run.Text(Battle, "Empirical_Slider/EmpiricalText"), "0/1000");
    EXPECT_EQ(run.Text(Killed, "Empirical_Slider/EmpiricalText"), "700/1000");
    EXPECT_FLOAT_EQ(run.Value(Killed, "GamePanelView/Empirical_Slider"), 0.7f);
    EXPECT_EQ(run.Text(Killed, "Empirical_Slider/LeveText"), "1");
    // The meal: the eat slider fills while held, then the carcass is gone and thirst refilled.
    EXPECT_TRUE(run.Node(MidMeal, "Skill/Eat_Slider")["active"].get<bool>());
    EXPECT_GT(run.Value(MidMeal, "Skill/Eat_Slider"), 0.4f);
    EXPECT_LT(run.Value(MidMeal, "Skill/Eat_Slider"), 0.99f);
    EXPECT_FALSE(run.Node(AfterMeal, "Skill/Eat_Slider")["active"].get<bool>());
    EXPECT_FALSE(run.Node(AfterMeal, "Skill/Pickup_BTN")["active"].get<bool>());
    EXPECT_LT(run.Value(MidMeal, "Attribute/Thirsty_Slider"), 0.9f);
    EXPECT_FLOAT_EQ(run.Value(AfterMeal, "Attribute/Thirsty_Slider"), 1.0f);
    // The second game's wolf: level 2.
    EXPECT_EQ(run.Text(LevelUp, "Empirical_Slider/LeveText"), "2");
    EXPECT_EQ(run.Text(LevelUp, "Empirical_Slider/EmpiricalText"), "1400/2000");
    EXPECT_FLOAT_EQ(run.Value(LevelUp, "GamePanelView/Empirical_Slider"), 0.7f);
    // The mammoth's bites before the second death.
    EXPECT_LT(run.Value(Dying, "Attribute/HP_Slider"), run.Value(LevelUp, "Attribute/HP_Slider"));
}

void NothingMovesWhileThePauseDialogIsOpen(const PlayRun& run) {
    EXPECT_EQ(run.TimeScale(Paused), 0.0f);
    EXPECT_EQ(run.Alpha(Paused, "UIRoot/PausePanelView"), 1.0f);
    for (const char* bar : {"Attribute/VP_Slider", "Attribute/Thirsty_Slider", "Attribute/HP_Slider"})
        EXPECT_EQ(run.Value(Paused, bar), run.Value(PausedLater, bar)) << bar;
    EXPECT_EQ(run.Node(Paused, "Player")["position"], run.Node(PausedLater, "Player")["position"]);
    // Continue: play goes on and the teleport's fill restarts from empty.
    EXPECT_EQ(run.TimeScale(Resumed), 1.0f);
    EXPECT_LT(run.Node(Resumed, "Skill/Through_BTN").value("fill", 1.0f), 0.1f);
}

// The third game: a teleport while the drink is held leaves the predator free to walk, and a
// pause taken again while the last one closes holds like the first.
void ATeleportDuringADrinkAndAQuickSecondPauseLeaveThePredatorPlayable(const PlayRun& run) {
    EXPECT_TRUE(run.Node(Drinking, "Skill/Drinking_BTN")["active"].get<bool>()) << "at the water";
    EXPECT_FALSE(run.Node(Teleported, "Skill/Drinking_BTN")["active"].get<bool>()) << "away from it";
    // The hold ended with the teleport: back to idle at once, not when the key lifted.
    const auto teleport = run.FramesOf("Script line 97: key-up T");
    ASSERT_EQ(teleport.size(), 1u);
    const auto idle = run.FramesOf("] 1_____更改状态\n");
    EXPECT_TRUE(std::find(idle.begin(), idle.end(), teleport[0]) != idle.end());
    const auto from = run.Node(Teleported, "Player")["position"];
    const auto to = run.Node(WalkedOn, "Player")["position"];
    const float walked =
        std::hypot(to[0].get<float>() - from[0].get<float>(), to[2].get<float>() - from[2].get<float>());
    EXPECT_GT(walked, 3.0f) << "the predator walks again";
    // Pause, continue, pause within a fifth of a second: still paused, the dialog whole.
    EXPECT_EQ(run.TimeScale(PausedAgain), 0.0f);
    EXPECT_EQ(run.Alpha(PausedAgain, "UIRoot/PausePanelView"), 1.0f);
    EXPECT_EQ(run.TimeScale(ResumedAgain), 1.0f);
    EXPECT_EQ(run.Alpha(ResumedAgain, "UIRoot/PausePanelView"), 0.0f);
}

void ThePointsBuyAnUpgradeAndTheHintVideoAddsMore(const PlayRun& run) {
    EXPECT_EQ(run.Text(Upgrades, "UpgradesPanel/AdventurePointsText"), "Current Adventure Points:210");
    EXPECT_EQ(run.Value(Upgrades, "StremgthPanel/BG/Stremgth_Slider"), 0.0f);
    EXPECT_EQ(run.Text(Bought, "UpgradesPanel/AdventurePointsText"), "Current Adventure Points:10");
    EXPECT_FLOAT_EQ(run.Value(Bought, "StremgthPanel/BG/Stremgth_Slider"), 1.0f / 8.0f);
    EXPECT_EQ(run.Text(Hint, "HintPanelView/HitText"), "Not enough adventure points to buy this!");
    EXPECT_EQ(run.Alpha(Hint, "UIRoot/HintPanelView"), 1.0f);
    // The video's reward shows behind the closed hint.
    EXPECT_EQ(run.Text(Video, "UpgradesPanel/AdventurePointsText"), "Current Adventure Points:410");
    EXPECT_EQ(run.Alpha(Video, "UIRoot/HintPanelView"), 0.0f) << "a popped dialog is kept hidden";
    // A fresh menu after the last game, on its first tab.
    EXPECT_TRUE(run.Node(BackHome, "UIRoot/MainMenuView/MainMenuPanel")["active"].get<bool>());
    EXPECT_FALSE(run.Node(BackHome, "UIRoot/MainMenuView/UpgradesPanel")["active"].get<bool>());
}

// Each view's screenshot is taken at its frame; in the drawn run, each is a picture.
void EveryViewIsOnAScreenshot(const PlayRun& run, bool drawn) {
    for (const auto& [name, frame] : Shots) {
        if (drawn && frame > DrawnFrames) continue;
        const std::string png = ReadFile(run.dir / (name + ".png"));
        EXPECT_EQ(png.substr(1, 3), "PNG") << name;
        if (drawn) {
            EXPECT_GT(png.size(), PictureBytes) << name;
        }
        EXPECT_EQ(run.FramesOf("Screenshot saved: " + (run.dir / (name + ".png")).string()),
                  std::vector<int>{frame});
    }
}

// One long run, read by each check in turn.
TEST(Playthrough, FromTheMenuThroughTwoGamesAndBackClickingOnlyWhatAPlayerSees) {
    const PlayRun run = Play(false);
    ASSERT_FALSE(run.log.empty());
    {
        SCOPED_TRACE("game flow");
        TheGameFlowRunsTwoWholeGamesAndEndsInTheMenu(run);
    }
    {
        SCOPED_TRACE("native commands");
        TheViewsSendTheirNativeCommands(run);
    }
    {
        SCOPED_TRACE("bars and texts");
        TheKillTheMealAndTheLevelUpMoveTheBarsAndTexts(run);
    }
    {
        SCOPED_TRACE("pause");
        NothingMovesWhileThePauseDialogIsOpen(run);
    }
    {
        SCOPED_TRACE("drink, teleport and a quick second pause");
        ATeleportDuringADrinkAndAQuickSecondPauseLeaveThePredatorPlayable(run);
    }
    {
        SCOPED_TRACE("upgrades and hint");
        ThePointsBuyAnUpgradeAndTheHintVideoAddsMore(run);
    }
    {
        SCOPED_TRACE("screenshots");
        EveryViewIsOnAScreenshot(run, false);
    }
    // Megabytes of dumps and screenshots: kept only to look into a failure.
    if (!HasFailure()) std::filesystem::remove_all(run.dir);
}

// The first game and its dialogs, drawn: every view on the way draws a picture.
TEST(Playthrough, TheFirstGameAndItsDialogsDrawEveryView) {
    const PlayRun run = Play(true);
    EXPECT_EQ(run.FramesOf("] GameOver\n").size(), 1u);
    EveryViewIsOnAScreenshot(run, true);
    if (!HasFailure()) std::filesystem::remove_all(run.dir);
}

}  // namespace
