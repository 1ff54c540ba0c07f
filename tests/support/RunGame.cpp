#include "RunGame.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "TestPaths.h"

namespace testsupport {

std::filesystem::path GameBinary() {
    if (const char* env = std::getenv("SW_TEST_BINARY")) return env;
    return BinaryDir() / "sabrewild";
}

namespace {

RunResult Run(const std::vector<std::string>& args, int timeoutSeconds, bool drawn,
              const std::vector<std::string>& unset) {
    RunResult result;
    std::filesystem::path out = TempDir("run-output") / "out.txt";
    std::string binary = GameBinary().string();
    pid_t pid = fork();
    if (pid < 0) return result;
    if (pid == 0) {
        int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        std::vector<char*> argv;
        argv.push_back(binary.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const auto& name : unset)
            unsetenv(name.c_str());
        if (!drawn) setenv("GALLIUM_NOOP", "1", 1);
        // Leak checks of the whole binary report blocks of system libraries
        // that unload before the check (no stack to suppress them by); the
        // unit tests check our own code for leaks.
        std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
        setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    // Wait for the child's exit itself; the watchdog only ends a run that hangs, so a slow
    // machine never turns a passing run into a failure before the generous limit.
    std::mutex mutex;
    std::condition_variable exited;
    bool done = false, timedOut = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!exited.wait_for(lock, std::chrono::seconds(timeoutSeconds), [&] { return done; })) {
            timedOut = true;
            kill(pid, SIGKILL);
        }
    });
    // Not reaped yet (WNOWAIT), so the watchdog can never signal a recycled process id.
    siginfo_t info{};
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    exited.notify_one();
    watchdog.join();
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) {
        result.exitCode = -2;
        result.output = ReadFile(out);
        return result;
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = ReadFile(out);
    return result;
}

}  // namespace

RunResult RunGame(const std::vector<std::string>& args, int timeoutSeconds,
                  const std::vector<std::string>& unset) {
    return Run(args, timeoutSeconds, true, unset);
}

RunResult RunGameUndrawn(const std::vector<std::string>& args, int timeoutSeconds,
                         const std::vector<std::string>& unset) {
    return Run(args, timeoutSeconds, false, unset);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

// The folders this test process made; they go at exit unless a test failed (then they are what
// to look at) or SW_KEEP_TEST_DIRS is set.
std::vector<std::filesystem::path>& MadeDirs() {
    static std::vector<std::filesystem::path> dirs;
    return dirs;
}

void RemoveMadeDirs() {
    const auto* unit = ::testing::UnitTest::GetInstance();
    if (std::getenv("SW_KEEP_TEST_DIRS") || (unit && unit->Failed())) return;
    std::error_code ec;
    for (const auto& dir : MadeDirs())
        std::filesystem::remove_all(dir, ec);
}

}  // namespace

std::filesystem::path TempDir(const std::string& name) {
    static int counter = 0;
    // The list is made before the handler is registered, so it is still alive when the handler runs.
    static const bool cleanup = (MadeDirs(), std::atexit(RemoveMadeDirs) == 0);
    (void)cleanup;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("sabrewild-test-" + std::to_string(getpid()) + "-" + name + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    MadeDirs().push_back(dir);
    return dir;
}

std::vector<int> LogFrames(const std::string& log, const std::string& text) {
    std::vector<int> frames;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
        size_t open = log.rfind("\n[", at);
        open = open == std::string::npos ? 0 : open + 1;
        frames.push_back(std::stoi(log.substr(open + 1)));
    }
    return frames;
}

}  // namespace testsupport
