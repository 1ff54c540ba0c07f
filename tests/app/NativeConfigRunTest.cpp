/*
 * Runs the game binary with native config files it must refuse and checks that it exits with code
 * 2 and prints both the config's path and what is wrong in it. A folder given as the config must
 * end the same way, reported as unreadable.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/RunGame.h"

namespace {

using testsupport::RunGame;

TEST(NativeConfigRun, BadConfigsStopTheStartWithCodeTwoAndNameTheFault) {
    auto dir = testsupport::TempDir("native-config");
    struct Case {
        std::string text;
        const char* host;
        std::string named;  // what the message must name
    };
    const std::vector<Case> cases = {
        {R"({"videoDelayFrames": "2"})", "script", "videoDelayFrames"},
        {R"({"video": true})", "desktop", "video"},
        {R"({"channel": {"mail": )" + std::string(300000, '[') + std::string(300000, ']') + "}}", "desktop",
         "deeper"},
    };
    for (const Case& c : cases) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the game opens it; each pass overwrites the last.
        std::ofstream(dir / "native.json") << c.text;
        auto r = RunGame({"--headless", "--frames", "1", "--native", c.host, "--native-config",
                          (dir / "native.json").string(), "--data-dir", (dir / "data").string()});
        // The nested case is over 600,000 characters long, so a failure prints only the start of
        // it.
        EXPECT_EQ(r.exitCode, 2) << c.text.substr(0, 60) << "\n" << r.output.substr(0, 2000);
        EXPECT_NE(r.output.find("Bad native config: " + (dir / "native.json").string()), std::string::npos)
            << r.output.substr(0, 2000);
        EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output.substr(0, 2000);
    }
    auto r = RunGame({"--headless", "--frames", "1", "--native-config", dir.string()});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("cannot read " + dir.string()), std::string::npos) << r.output;
}

}  // namespace
