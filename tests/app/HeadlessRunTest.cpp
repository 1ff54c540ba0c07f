/*
 * Starts the game binary headless and checks what a caller sees of it: the log, the exit code and
 * the printed output. Runs with the same seed must log the same text, bad flags end with code 2,
 * and an unknown scene ends with code 1.
 */
#include <gtest/gtest.h>

#include "tests/support/RunGame.h"

namespace {

using testsupport::RunGame;

// The third run goes through the GL driver that draws nothing, as the long runs do: it must log
// the same, but for the name of the driver.
TEST(HeadlessRun, GameSceneRunsItsFramesAndTheLogRepeatsDrawnOrNot) {
    auto dir = testsupport::TempDir("headless");
    std::vector<std::string> logs;
    for (int run = 0; run < 3; ++run) {
        auto log = dir / ("log" + std::to_string(run) + ".txt");
        // The three runs share one data folder, so what an earlier run stored there must not
        // change a later log either.
        const std::vector<std::string> args = {"--headless", "--scene",    "Main",
                                               "--frames",   "120",        "--seed",
                                               "5",          "--data-dir", (dir / "data").string(),
                                               "--log-file", log.string()};
        auto r = run < 2 ? RunGame(args) : testsupport::RunGameUndrawn(args);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        logs.push_back(testsupport::ReadFile(log));
    }
    EXPECT_NE(logs[0].find("Scene loaded: Main"), std::string::npos);
    EXPECT_EQ(logs[0], logs[1]);
    // Cuts from the "] Renderer: " mark up to the line's end, keeping the newline and what stands
    // before the mark, so the frame number is still compared.
    const auto withoutDriver = [](std::string log) {
        const size_t at = log.find("] Renderer: ");
        if (at != std::string::npos) log.erase(at, log.find('\n', at) - at);
        return log;
    };
    // Without this line in the log the cut would do nothing, and the comparison below would no
    // longer show that only the driver's name may differ.
    EXPECT_NE(logs[2].find("] Renderer: "), std::string::npos);
    EXPECT_EQ(withoutDriver(logs[0]), withoutDriver(logs[2]));
}

TEST(HeadlessRun, BadFlagsExitWithCodeTwo) {
    // In order: an unknown flag, a missing value, a value that is no number, a step of zero, a
    // language not accepted, and a value given to a switch.
    const std::vector<std::vector<std::string>> cases = {{"--bogus"},   {"--frames"},     {"--frames", "abc"},
                                                         {"--dt", "0"}, {"--lang", "fr"}, {"--headless=yes"}};
    for (const auto& args : cases) {
        auto r = RunGame(args);
        EXPECT_EQ(r.exitCode, 2) << args.front();
        EXPECT_FALSE(r.output.empty());
    }
}

TEST(HeadlessRun, HelpListsEveryFlagAndAnUnknownSceneFails) {
    auto help = RunGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* flag : {"--headless", "--frames", "--dt", "--seed", "--data-dir", "--scene", "--lang",
                             "--log-file", "--version"}) {
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
    }
    auto r = RunGame({"--headless", "--scene", "NoSuchScene", "--frames", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("NoSuchScene"), std::string::npos);
}

}  // namespace
