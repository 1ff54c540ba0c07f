#pragma once
// What the game adds to the engine's application: its own flags, the native
// host, and its script actions.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Application;
class OptionParser;
}  // namespace engine

struct GameOptions {
    std::string native;  // "desktop" or "script"; empty: desktop with a window, script headless
    std::filesystem::path nativeConfig;
};

void AddGameOptions(engine::OptionParser& parser, GameOptions& options);
// An exit code when the set-up cannot go on (a native config that cannot be read, or with an
// unknown key or a value of the wrong type).
std::optional<int> InstallGame(engine::Application& app, const GameOptions& options);
