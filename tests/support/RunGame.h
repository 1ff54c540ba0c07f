#pragma once
// Runs the game binary in a child process (headless runs in tests).
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct RunResult {
    int exitCode = -1;   // -1: killed or did not start; -2: timed out
    std::string output;  // stdout and stderr together
};

std::filesystem::path GameBinary();
// Waits for the game to exit; timeoutSeconds only ends a run that hangs. The child runs with
// offscreen video and silent audio, without the environment variables named in `unset`.
RunResult RunGame(const std::vector<std::string>& args, int timeoutSeconds = 600,
                  const std::vector<std::string>& unset = {});
std::string ReadFile(const std::filesystem::path& path);
// A fresh empty directory under the system temp dir.
std::filesystem::path TempDir(const std::string& name);
// Frame numbers of the debug-log lines ("[frame][level] text") holding `text`, in order.
std::vector<int> LogFrames(const std::string& log, const std::string& text);

}  // namespace testsupport
