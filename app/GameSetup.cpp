/*
 * Turns the game's own flags into a chosen native host and adds the "native" script action.
 * AddGameOptions must run before the command line is parsed, and InstallGame after it, once the
 * application exists. InstallGame reads the config first, then resets the bridge and gives it the
 * host; scripted operations later go to that same bridge through Post.
 */
#include "app/GameSetup.h"

#include "channel/DesktopNativeHost.h"
#include "channel/NativeBridge.h"
#include "channel/NativeConfig.h"
#include "channel/ScriptNativeHost.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/LaunchOptions.h"

void AddGameOptions(engine::OptionParser& parser, GameOptions& options) {
    // The handlers write through a reference to options, so it must outlive the parsing. Each
    // returns an error text to refuse a value and nullopt to accept it.
    parser.Add("--native", "NAME",
               "the native layer stand-in: desktop (default with a window) or script (headless)",
               [&options](std::string_view v) -> std::optional<std::string> {
                   if (v != "desktop" && v != "script")
                       return "expected desktop or script, got '" + std::string(v) + "'";
                   options.native = std::string(v);
                   return std::nullopt;
               });
    parser.Add("--native-config", "FILE", "JSON answers of the native stand-in (see docs/native-layer.md)",
               [&options](std::string_view v) -> std::optional<std::string> {
                   if (v.empty()) return "expected a file path";
                   // Only the path is kept here; the file is read in InstallGame.
                   options.nativeConfig = std::filesystem::path(v);
                   return std::nullopt;
               });
}

std::optional<int> InstallGame(engine::Application& app, const GameOptions& options) {
    std::string host =
        options.native.empty() ? (app.Options().headless ? "script" : "desktop") : options.native;
    NativeConfig config;
    if (!options.nativeConfig.empty()) {
        std::string error;
        auto loaded = LoadNativeConfig(options.nativeConfig, error);
        if (!loaded) {
            engine::Log::Error("Bad native config: " + error);
            // Leaves before the bridge is touched, so a bad config installs no host.
            return 2;
        }
        config = std::move(*loaded);
    }
    NativeBridge::Instance().Reset();
    if (host == "desktop") {
        nlohmann::json& channel = config.channel;
        // A channel section that is empty or not an object reaches the host as a JSON null.
        NativeBridge::Instance().SetHost(std::make_unique<DesktopNativeHost>(
            channel.is_object() && !channel.empty() ? std::move(channel) : nullptr));
    } else {
        NativeBridge::Instance().SetHost(std::make_unique<ScriptNativeHost>(std::move(config)));
    }
    engine::Log::Info("Native layer: " + host);

    // "FRAME native OPERATION TEXT...": the native layer invokes a receiver operation.
    app.Actions().Add("native", {[](const engine::ScriptLine& l) -> std::optional<std::string> {
                                     if (l.args.empty()) return "native needs an operation name";
                                     return std::nullopt;
                                 },
                                 [](const engine::ScriptLine& l) {
                                     // Counts on rest starting with the operation name. With rest
                                     // "Op  a b" the text is "  a b", start is 2 and "a b" is
                                     // posted, inner spaces kept; "Op" alone posts an empty text.
                                     std::string text = l.rest.substr(l.args.front().size());
                                     size_t start = text.find_first_not_of(' ');
                                     NativeBridge::Instance().Post(l.args.front(), start == std::string::npos
                                                                                       ? ""
                                                                                       : text.substr(start));
                                 }});
    return std::nullopt;
}
