// The app's own start, headless through the binary: from scene 0 (no --scene)
// over the start screen with its filling bar into the game scene "Main".
#include <gtest/gtest.h>

#include "tests/support/RunGame.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunGame;

TEST(StartRoadRun, SceneZeroLeadsOverTheStartScreenIntoMain) {
    auto dir = testsupport::TempDir("start-road");
    auto r = RunGame({"--headless", "--window", "320x180", "--dt", "0.05", "--frames", "90", "--log-file",
                      (dir / "log.txt").string(), "--data-dir", (dir / "data").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(dir / "log.txt");
    // Each text after the one before it.
    size_t at = 0;
    for (const char* text : {"Scene loaded: QPrivacyPolicy", "Scene loaded: StartScene", "显示开始界面",
                             "Cell: ADShowNative , parame: 106", "Cell: ADShowNative , parame: 102",
                             "Cell: ADShowNative , parame: 144", "Scene loaded: Main"}) {
        size_t found = log.find(text, at);
        ASSERT_NE(found, std::string::npos) << text << "\n" << log;
        at = found;
    }
    EXPECT_EQ(log.find("Scene loaded: Main", at + 1), std::string::npos);  // once
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
