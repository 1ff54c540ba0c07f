// The shell's scenes: the start screen into "Main", the loading scenes into
// the level and home, and their filling bars.
#include <gtest/gtest.h>

#include "HomeShellSupport.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/GamePanel.h"
#include "shell/LevelPanel.h"
#include "shell/LoadPanel.h"
#include "shell/MainPanel.h"
#include "shell/MsgPanel.h"
#include "shell/PausePanel.h"
#include "shell/StartPanel.h"

namespace {

// Loads the shell's scenes and runs frames until each has led to the next: StartScene to Main,
// LoadScene to GameScene, LoadHomeScene to MainScene. On the way it records the bar after each
// frame and looks up the order of the native calls. Scenes are entered at time scale 0 where the
// test is to show that they set time running again. Panels of the old scene go only when their
// drop-out ends, which can be after the new scene has loaded.
struct Road : shelltest::HomeFixture {
    // Index of the first call of that command and text, or -1.
    int IndexOf(const std::string& command, const std::string& parameter) const {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == std::make_pair(command, parameter)) return static_cast<int>(i);
        // -1 is below every real index, so a "comes later" check would also pass if the earlier
        // call were missing. The tests therefore first check that the earlier one is at least 0.
        return -1;
    }
    // Frames until the scene is loaded, with the bar's value after each.
    std::vector<float> BarUntilScene(engine::Handle<engine::ui::Slider> bar, const std::string& scene) {
        std::vector<float> values;
        // Gives up after 600 frames, ten seconds at 60 a second, so callers must check the scene
        // themselves.
        for (int i = 0; i < 600 && Scene() != scene; ++i) {
            Frame();
            // The bar goes with its panel, which empties the handle; from then on no value is
            // added.
            if (bar) values.push_back(bar->Value());
        }
        return values;
    }
};

TEST_F(Road, TheStartScreenFillsItsBarInThreePointTwoSecondsThenLoadsMain) {
    engine.time.SetTimeScale(0.0f);
    ASSERT_TRUE(engine.scenes.LoadSceneNow("StartScene"));
    Frame();
    EXPECT_TRUE(log.Contains("显示开始界面"));
    EXPECT_EQ(engine.time.TimeScale(), 1.0f);
    auto* start = static_cast<StartPanel*>(ui().Live("StartPanel"));
    ASSERT_NE(start, nullptr);
    // The state before the fade-in: no bar yet, a black background and fully transparent text.
    EXPECT_FALSE(start->slider->GetNode().ActiveSelf());
    EXPECT_EQ(start->bgImg->color, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(start->loadText->color.w, 0.0f);
    EXPECT_GE(IndexOf("ADShowNative", "106"), 0);
    EXPECT_GE(IndexOf("ADShowNative", "102"), 0);

    // Handles, because the panel and its bar are destroyed on the way and start would be left
    // dangling.
    engine::Handle<engine::ui::Slider> bar = start->slider;
    engine::Handle<StartPanel> handle(start);
    const std::vector<float> values = BarUntilScene(bar, "Main");
    ASSERT_EQ(Scene(), "Main");
    // 1/60 s frames: the bar runs for 3.2 s of the 1 s fade and two legs.
    const double seconds = static_cast<double>(values.size()) / 60.0;
    // 3.2 s are 192 frames. The two bounds allow about 186 to 201, which leaves room for the
    // frames around the start and the load.
    EXPECT_GT(seconds, 3.1);
    EXPECT_LT(seconds, 3.35);
    // Never falling, so the second leg goes on from where the first ended.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    EXPECT_GT(IndexOf("ADShowNative", "144"), IndexOf("ADShowNative", "102"));
    // The panel left with the old scene's screen: hidden and then destroyed.
    EXPECT_TRUE(FramesUntil([&] { return !handle; }));
    EXPECT_EQ(ui().Live("StartPanel"), nullptr);
}

TEST_F(Road, TheLoadingScenesClearThePreviousPanelsAndLoadTheirNextScene) {
    struct Case {
        const char* scene;
        const char* next;
    };
    // The way home comes last: the calls are cleared for each case, and the check after the loop
    // reads what the last one left.
    for (const Case& c : {Case{"LoadScene", "GameScene"}, Case{"LoadHomeScene", "MainScene"}}) {
        SCOPED_TRACE(c.scene);
        Seeded(5, 3);
        BrawnManager::Instance().tempLevelId = 3;
        ui().ShowPanel<MainPanel>();
        ui().ShowPanel<LevelPanel>();
        ui().ShowPanel<GamePanel>();
        Frame();
        // Opening the three panels may have sent calls of its own, which must not count in the
        // order checks below.
        calls.clear();
        log.lines.clear();
        engine.time.SetTimeScale(0.0f);
        ASSERT_TRUE(engine.scenes.LoadSceneNow(c.scene));
        Frame();
        EXPECT_EQ(engine.time.TimeScale(), 1.0f);
        auto* load = static_cast<LoadPanel*>(ui().Live("LoadPanel"));
        ASSERT_NE(load, nullptr);
        EXPECT_EQ(load->bgImg->color, glm::vec4(1.0f));
        EXPECT_TRUE(FramesUntil(
            [&] { return !ui().Live("MainPanel") && !ui().Live("LevelPanel") && !ui().Live("GamePanel"); }));
        const std::vector<float> values = BarUntilScene(load->slider, c.next);
        ASSERT_EQ(Scene(), c.next);
        EXPECT_FLOAT_EQ(values.back(), 1.0f);
        // Holds both ways: the level is logged on the way into the game and must not be on the way
        // home.
        EXPECT_EQ(log.Contains("关卡:3"), std::string(c.next) == "GameScene");
        EXPECT_GE(IndexOf("ADShowNative", "102"), 0);
        EXPECT_GT(IndexOf("ADShowNative", "144"), IndexOf("ADShowNative", "102"));
        ASSERT_TRUE(FramesUntil([&] { return !ui().Live("LoadPanel"); }));
        // The scene just reached can have opened panels of its own, so they are closed before the
        // next case shows them again.
        for (const char* p : {"MainPanel", "LevelPanel", "GamePanel"})
            ui().HidePanel(p);
        ASSERT_TRUE(FramesUntil([&] { return !ui().Live("MainPanel"); }));
    }
    // The home scene opened its hub.
    EXPECT_TRUE(Sent("ADShowNative", "106"));
}

TEST_F(Road, GoingHomeWhileTheLastLoadingScreenStillDropsOutStillArrives) {
    ASSERT_TRUE(engine.scenes.LoadSceneNow("LoadScene"));
    ASSERT_TRUE(FramesUntilScene("GameScene"));
    // The level opens paused: the old loading screen's fade waits on game time.
    engine.time.SetTimeScale(0.0f);
    Frames(5);
    // Makes sure the situation is really there: the old loading panel is still registered, waiting
    // for its end, when the next loading scene starts.
    ASSERT_NE(ui().Live("LoadPanel"), nullptr);
    ASSERT_TRUE(engine.scenes.LoadSceneNow("LoadHomeScene"));
    EXPECT_TRUE(FramesUntilScene("MainScene"));
}

// The privacy gate sends the road back to its start from any screen, even while the game
// stands still at its menu: the start screen comes up alone, its bar runs, and "Main" follows
// with nothing of the screens before it left on the canvas.
TEST_F(Road, ThePrivacyGateRestartsTheRoadFromAnyScreen) {
    struct Case {
        const char* from;
        std::vector<const char*> panels;  // shown there before the gate
    };
    for (const Case& c : {Case{"Main", {"MsgPanel"}}, Case{"MainScene", {"MainPanel", "MsgPanel"}},
                          Case{"GameScene", {"GamePanel", "MsgPanel", "PausePanel"}}}) {
        SCOPED_TRACE(c.from);
        // The start screen into "Main", which opens paused at its menu.
        ASSERT_TRUE(engine.scenes.LoadSceneNow("StartScene"));
        ASSERT_TRUE(FramesUntilScene("Main"));
        engine.time.SetTimeScale(0.0f);
        Frames(2);
        if (std::string(c.from) != "Main") {
            ASSERT_TRUE(engine.scenes.LoadSceneNow(c.from));
        }
        for (const char* name : c.panels) {
            if (std::string(name) == "MainPanel") ui().ShowPanel<MainPanel>();
            if (std::string(name) == "GamePanel") ui().ShowPanel<GamePanel>();
            if (std::string(name) == "MsgPanel") ui().ShowPanel<MsgPanel>();
            if (std::string(name) == "PausePanel") ui().ShowPanel<PausePanel>();
        }
        engine.time.SetTimeScale(0.0f);
        Frames(3);
        receiver->callSHowPP("show");
        ASSERT_TRUE(FramesUntilScene("StartScene"));
        ASSERT_TRUE(FramesUntilScene("Main")) << "the start screen's bar never ended";
        engine.time.SetTimeScale(0.0f);
        EXPECT_TRUE(FramesUntil([&] { return ui().panelDic.empty(); }, 120));
        for (const auto& [name, panel] : ui().panelDic)
            ADD_FAILURE() << name << " is still on the canvas";
        ui().panelDic.clear();
    }
}

TEST_F(Road, TheHomeSceneRunsTimeAndShowsTheHub) {
    engine.time.SetTimeScale(0.0f);
    ASSERT_TRUE(engine.scenes.LoadSceneNow("MainScene"));
    Frame();
    EXPECT_EQ(engine.time.TimeScale(), 1.0f);
    BasePanel* home = ui().Live("MainPanel");
    ASSERT_NE(home, nullptr);
    // Unlike ActiveSelf this includes the parents, so an inactive canvas would fail it too.
    EXPECT_TRUE(home->GetNode().ActiveInHierarchy());
}

}  // namespace
