/*
 * Runs the game through RunGame and judges each run by its exit code and printed output, and in
 * the first test by its log file too. Each test takes its own temp directory for the data.
 */
#include <gtest/gtest.h>

#include "tests/support/RunGame.h"

namespace {

using testsupport::RunGame;

// Log lines carry the level as in "[0][info] Scene loaded: Main", so the brackets and the space
// are matched too and the bare word info inside a message does not count.
bool HasLevel(const std::string& text, const char* level) {
    return text.find(std::string("][") + level + "] ") != std::string::npos;
}

// The terminal shows what needs attention; the file keeps everything.
TEST(TerminalRun, TheTerminalShowsInfoLinesOnlyWhenVerboseTheFileAlways) {
    auto dir = testsupport::TempDir("terminal-log");
    // Both runs share a data directory but write separate logs, so the second cannot pass on lines
    // the first wrote.
    for (bool verbose : {false, true}) {
        auto log = dir / (verbose ? "verbose.txt" : "quiet.txt");
        std::vector<std::string> args = {
            "--headless", "--scene",   "Main", "--frames", "3", "--data-dir", (dir / "data").string(),
            "--log-file", log.string()};
        if (verbose) args.push_back("--verbose");
        auto r = RunGame(args);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(HasLevel(r.output, "info"), verbose) << r.output.substr(0, 2000);
        const std::string file = testsupport::ReadFile(log);
        EXPECT_NE(file.find("[0][info] Scene loaded: Main\n"), std::string::npos) << verbose;
    }
}

TEST(TerminalRun, AWindowedRunWithoutADisplaySaysHowToRunHeadlessAndFails) {
    auto dir = testsupport::TempDir("no-display");
    auto r = RunGame({"--frames", "3", "--data-dir", (dir / "data").string()}, 600,
                     {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("No display found: run with --headless"), std::string::npos) << r.output;
    EXPECT_FALSE(HasLevel(r.output, "info")) << r.output;
}

}  // namespace
