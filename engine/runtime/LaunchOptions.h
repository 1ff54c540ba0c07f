#pragma once
// The binary's command-line flags. The engine defines its own; the game adds
// more before parsing. Every flag appears in --help. Parse errors print one
// clear line and give exit code 2.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct LaunchOptions {
    bool headless = false;
    int64_t frames = -1;  // -1: until quit
    double dt = 0.0;      // 0: measured (window) or 1/60 (headless)
    uint64_t seed = 1;
    bool seedGiven = false;
    std::filesystem::path dataDir;
    std::string scene;
    std::string language;  // "en" or "zh"; empty: the device's
    std::filesystem::path logFile;
    bool verbose = false;  // every log line on stderr, not only warnings and errors
    std::vector<std::filesystem::path> assetRoots;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowSizeGiven = false;      // --window: wins over the size kept from the last run
    std::filesystem::path screenshot;  // last frame, at exit
    std::vector<std::pair<int64_t, std::filesystem::path>> screenshotsAt;  // frame N
    std::vector<std::pair<int64_t, std::filesystem::path>> dumpsAt;        // frame N
    std::filesystem::path script;
    std::filesystem::path font;  // empty: $SW_FONT, else an installed CJK font
    // The game's, set by its main: the folder name of its data and of its install's
    // resources (share/<appName>/), its window title, and the name its HTTP requests give
    // (empty: the HTTP client's neutral default).
    std::string appName;
    std::string title;
    std::string userAgent;

    double FrameStep() const { return dt > 0.0 ? dt : 1.0 / 60.0; }
};

class OptionParser {
public:
    // A handler returns an error text, or nullopt when the value was fine.
    using Handler = std::function<std::optional<std::string>(std::string_view value)>;

    OptionParser(std::string program, std::string summary);
    // argName empty: a switch without a value.
    void Add(std::string name, std::string argName, std::string help, Handler handler);

    // nullopt: go on and run. A value: exit with it (0 after --help/--version, 2 on errors).
    std::optional<int> Parse(int argc, const char* const* argv);
    std::string Help() const;
    std::string version = "0.0.0";

private:
    struct Option {
        std::string name, argName, help;
        Handler handler;
    };
    std::string program, summary;
    std::vector<Option> options;
};

// Adds the engine's flags, writing into options.
void AddEngineOptions(OptionParser& parser, LaunchOptions& options);

}  // namespace engine
