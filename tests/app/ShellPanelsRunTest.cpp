// Shell panels as a player meets them in the binary: a pause window taken back while it still
// drops out, and the privacy gate opened from each of the game's screens, which must start the
// road over and reach "Main" with nothing of the old screens left on the canvas.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/RunGame.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunGameUndrawn;

struct ShellRun {
    std::filesystem::path dir;
    std::string log;
    nlohmann::json Dump(int frame) const {
        return nlohmann::json::parse(ReadFile(dir / (std::to_string(frame) + ".json")));
    }
};

// Runs --dt 0.05 at 640x360 from `scene` (empty: the app's first scene) with the script's lines, dumping the
// given frames.
ShellRun Play(const std::string& name, const std::string& scene, const std::string& script, int frames,
              const std::vector<int>& dumps) {
    ShellRun run{testsupport::TempDir(name), ""};
    { std::ofstream(run.dir / "script.txt") << script; }
    std::vector<std::string> args = {"--headless",
                                     "--window",
                                     "640x360",
                                     "--dt",
                                     "0.05",
                                     "--frames",
                                     std::to_string(frames),
                                     "--script",
                                     (run.dir / "script.txt").string(),
                                     "--log-file",
                                     (run.dir / "log.txt").string(),
                                     "--data-dir",
                                     (run.dir / "data").string()};
    if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
    for (int f : dumps) {
        args.push_back("--dump-at");
        args.push_back(std::to_string(f) + ":" + (run.dir / (std::to_string(f) + ".json")).string());
    }
    auto r = RunGameUndrawn(args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    run.log = ReadFile(run.dir / "log.txt");
    return run;
}

const nlohmann::json* NodeAt(const nlohmann::json& dump, const std::string& path) {
    for (const auto& n : dump["nodes"])
        if (n["path"] == path) return &n;
    return nullptr;
}

// The shell panels drawn in a dump: active children of the shell canvas.
std::vector<std::string> ShownPanels(const nlohmann::json& dump) {
    std::vector<std::string> shown;
    for (const auto& n : dump["nodes"]) {
        const std::string path = n["path"];
        if (path.starts_with("Canvas/") && path.find('/', 7) == std::string::npos && n["active"].get<bool>())
            shown.push_back(path.substr(7));
    }
    return shown;
}

TEST(ShellPanelsRun, PauseResumeAndPauseAgainAtOnceLeavesAWindowThatResumes) {
    const ShellRun run = Play("quick-pause", "GameScene",
                              "100 click MsgPanel/Form/Window/OkBtn\n"
                              "220 click GamePanel/Form/PauseBtn\n"
                              "250 click PausePanel/Form/Window/ResumeBtn\n"
                              "253 click GamePanel/Form/PauseBtn\n"
                              "320 click PausePanel/Form/Window/ResumeBtn\n",
                              380, {240, 300, 370});
    EXPECT_EQ(run.log.find("[warning] Script"), std::string::npos) << run.log;
    // Frame 240 shows the window as a first pause leaves it; 300 must look the same.
    const nlohmann::json first = run.Dump(240), again = run.Dump(300);
    EXPECT_EQ(again["timeScale"], 0.0);
    for (const char* path : {"Canvas/PausePanel", "Canvas/PausePanel/Form"}) {
        const nlohmann::json* a = NodeAt(first, path);
        const nlohmann::json* b = NodeAt(again, path);
        ASSERT_TRUE(a && b) << path;
        EXPECT_TRUE((*b)["active"].get<bool>()) << path;
        EXPECT_EQ((*b)["position"], (*a)["position"]) << path;
        EXPECT_EQ((*b).value("alpha", -1.0), 1.0) << path;
    }
    // Its Resume still works: the game runs and the window is gone.
    const nlohmann::json resumed = run.Dump(370);
    EXPECT_EQ(resumed["timeScale"], 1.0);
    EXPECT_EQ(NodeAt(resumed, "Canvas/PausePanel"), nullptr);
}

struct Gate {
    const char* scene;
    const char* operation;
};

void PrintTo(const Gate& g, std::ostream* os) {
    *os << (*g.scene ? g.scene : "Main") << " " << g.operation;
}

class PrivacyGateRun : public testing::TestWithParam<Gate> {};

TEST_P(PrivacyGateRun, StartsTheRoadOverAndReachesMainWithOnlyItsOwnPanels) {
    const Gate& gate = GetParam();
    // From the app's start, "Main" opens about frame 66, paused at its menu.
    const ShellRun run = Play(std::string("gate-") + gate.operation, gate.scene,
                              std::string("120 native ") + gate.operation + " x\n", 260, {260});
    const std::vector<int> starts = testsupport::LogFrames(run.log, "Scene loaded: StartScene");
    ASSERT_TRUE(!starts.empty() && starts.back() > 120) << "the gate did not start the road over\n"
                                                        << run.log;
    const std::vector<int> mains = testsupport::LogFrames(run.log, "Scene loaded: Main\n");
    ASSERT_TRUE(!mains.empty() && mains.back() > starts.back()) << "the start screen never went on\n"
                                                                << run.log;
    const nlohmann::json end = run.Dump(260);
    EXPECT_EQ(end["scene"], "Main");
    // What "Main" itself shows: its overlay and its notice.
    for (const std::string& panel : ShownPanels(end))
        EXPECT_TRUE(panel == "GamePanel" || panel == "MsgPanel") << panel << " is still drawn over the game";
    EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
}

INSTANTIATE_TEST_SUITE_P(Screens, PrivacyGateRun,
                         testing::Values(Gate{"", "callSHowPP"}, Gate{"MainScene", "callSHowPP"},
                                         Gate{"GameScene", "callSHowPP"},
                                         Gate{"MainScene", "OpenPrivacyPolicy"}),
                         [](const testing::TestParamInfo<Gate>& info) {
                             const std::string scene = info.param.scene;
                             return (scene.empty() ? "Main" : scene) + "_" + info.param.operation;
                         });

}  // namespace
