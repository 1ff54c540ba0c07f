/*
 * Runs the game binary with scripts, native configs and flags, then judges each run by its exit
 * code, its output and the files it wrote. One test lets a valid script drive the run and reads
 * back the log and a scene dump; another feeds in malformed input and expects exit code 2. The
 * last forks this test process itself, to see what its exit handlers do with temporary folders.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/RunGame.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunGame;

// The temporary stream is closed at the end of the statement, so the text is on disk before a game
// process opens the file.
void Write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

TEST(HarnessRun, ScriptNativeActionsAndDumps) {
    auto dir = testsupport::TempDir("harness");
    Write(dir / "native.json", R"({"channel": {"channelName": "vivo"}, "video": "never"})");
    Write(dir / "script.txt",
          "# the native layer pushes a bad channel answer at frame 3\n"
          "3 native callChannel {\"mail\": 5}\n"
          "5 quit\n");
    auto log = dir / "log.txt";
    auto dump = dir / "dump.json";
    // The 50 frames are only a ceiling. The dump at frame 4 falls after the native call of frame 3
    // and before the quit of frame 5.
    auto r =
        RunGame({"--headless", "--scene", "Main", "--frames", "50", "--native", "script", "--native-config",
                 (dir / "native.json").string(), "--script", (dir / "script.txt").string(), "--dump-at",
                 "4:" + dump.string(), "--log-file", log.string(), "--data-dir", (dir / "data").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string text = ReadFile(log);
    EXPECT_NE(text.find("] <color=#005aff> ============== Cell: onReady , parame:  ============ </color>\n"),
              std::string::npos);
    EXPECT_NE(text.find("[3][error] 渠道信息中 \"mail\" 的值无效: 5"), std::string::npos);
    EXPECT_NE(text.find("[5][info] Script line 3: quit"), std::string::npos);
    EXPECT_EQ(text.find("[6]"), std::string::npos);  // quit ends the run after frame 5

    auto j = nlohmann::json::parse(ReadFile(dump));
    EXPECT_EQ(j["scene"], "Main");
    EXPECT_EQ(j["frame"], 4);
    bool receiver = false;
    for (const auto& n : j["nodes"])
        receiver |= n["path"] == "ClientIdeMessage" && n["components"][0] == "ClientIdeMessage";
    EXPECT_TRUE(receiver);
}

TEST(HarnessRun, BadScriptsAndConfigsStopTheRun) {
    auto dir = testsupport::TempDir("harness-bad");
    // Each script has its fault on its first line, which is why the output must name s.txt:1.
    const std::vector<std::string> scripts = {"0 quit\n", "x quit\n", "3 fly away\n", "2 native\n",
                                              "4 quit now\n"};
    for (const auto& s : scripts) {
        Write(dir / "s.txt", s);
        auto r =
            RunGame({"--headless", "--scene", "Main", "--frames", "5", "--script", (dir / "s.txt").string()});
        EXPECT_EQ(r.exitCode, 2) << s;
        EXPECT_NE(r.output.find("s.txt:1"), std::string::npos) << r.output;
    }
    // This is well-formed JSON, but an array and not an object.
    Write(dir / "bad.json", "[1, 2]");
    auto r = RunGame({"--headless", "--frames", "1", "--native-config", (dir / "bad.json").string()});
    EXPECT_EQ(r.exitCode, 2);
    for (const auto& flags : std::vector<std::vector<std::string>>{{"--window", "10x10"},
                                                                   {"--dump-at", "0:x.json"},
                                                                   {"--dump-at", "x.json"},
                                                                   {"--native", "phone"}}) {
        EXPECT_EQ(RunGame(flags).exitCode, 2) << flags[1];
    }
}

// A test process that ends well leaves no folder behind: a full run makes hundreds of them.
TEST(HarnessRun, AProcessThatPassesRemovesTheFoldersItMade) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        const std::string made = testsupport::TempDir("left-behind").string();
        // _exit skips the exit handlers, and its code 2 fails the status check in the parent.
        if (write(pipeEnds[1], made.data(), made.size()) != static_cast<ssize_t>(made.size())) _exit(2);
        close(pipeEnds[1]);
        std::exit(0);  // runs the exit handlers, as the end of a test binary does
    }
    // With the parent's write end closed, a child that dies before writing gives read an end of
    // file (0 bytes) instead of a wait without end.
    close(pipeEnds[1]);
    std::string made(4096, '\0');
    const ssize_t got = read(pipeEnds[0], made.data(), made.size());
    close(pipeEnds[0]);
    int status = 0;
    // The folder goes while the child exits, so the parent must wait for that end before it looks.
    // A wait broken by a signal is tried again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ASSERT_GT(got, 0);
    made.resize(static_cast<size_t>(got));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(std::filesystem::exists(made)) << made;
}

}  // namespace
