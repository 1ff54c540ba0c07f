/*
 * Launches the game headless once per case, with five frames, and looks for the language line in
 * the log file that run wrote.
 */
#include <gtest/gtest.h>

#include "tests/support/RunGame.h"

namespace {

TEST(LanguageRun, TheLangFlagSetsTheLanguageOfTheFirstSceneAndOfMain) {
    const auto dir = testsupport::TempDir("language-run");
    struct Case {
        std::vector<std::string> args;
        const char* line;
    };
    const Case cases[] = {
        {{"--lang", "zh"}, "[0][info] Chinese=======================\n"},
        {{"--lang", "en"}, "[0][info] English=======================\n"},
        {{"--lang", "zh", "--scene", "Main"}, "[0][info] Chinese=======================\n"},
    };
    int run = 0;
    for (const Case& c : cases) {
        // The counter names the files log0.txt to log2.txt, so a line left by an earlier run
        // cannot satisfy a later case.
        const auto log = dir / ("log" + std::to_string(run++) + ".txt");
        std::vector<std::string> args{"--headless", "--frames",  "5", "--data-dir", (dir / "data").string(),
                                      "--log-file", log.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto result = testsupport::RunGame(args);
        // ASSERT rather than EXPECT: after a failed run the log has nothing worth searching, and
        // the captured output explains more.
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const std::string text = testsupport::ReadFile(log);
        EXPECT_NE(text.find(c.line), std::string::npos) << c.args.back() << "\n" << text;
    }
}

}  // namespace
