#include "engine/runtime/Application.h"

#include <SDL2/SDL.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/text/TextEngine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/runtime/Platform.h"
#include "engine/runtime/SceneDump.h"

namespace engine {

Application::Application(LaunchOptions launch) : options(std::move(launch)) {
    if (!options.logFile.empty() && !Log::SetFile(options.logFile)) {
        Log::Error("Cannot write the log file " + options.logFile.string());
    }
    EngineConfig config;
    config.seed = options.seed;
    config.assetRoots = options.assetRoots;
    for (auto& root : Engine::DefaultAssetRoots()) config.assetRoots.push_back(root);
    engine = std::make_unique<Engine>(config);

    Platform::Config pc;
    pc.headless = options.headless;
    pc.width = options.windowWidth;
    pc.height = options.windowHeight;
    std::filesystem::path dataDir =
        options.dataDir.empty() ? PreferenceStore::DefaultDataDirectory() : options.dataDir;
    prefs = &engine->AddService(std::make_unique<PreferenceStore>(dataDir));
    // Frame systems, in the order their hooks run within each step of the frame.
    platform = &engine->AddSystem(std::make_unique<Platform>(*engine, pc));
    platform->pauseChanged.Subscribe([this](bool paused) { OnPause(paused); });
    engine->AddSystem(std::make_unique<HttpClient>());
    engine->AddSystem(std::make_unique<TweenSystem>());
    AnimationSystem::Install(*engine);

    TextEngineConfig text;
    text.fontFile = options.font;
    engine->AddService(std::make_unique<TextEngine>(text));
    AddEngineActions();
}

void Application::AddEngineActions() {
    actions.Add("quit", {[](const ScriptLine& l) -> std::optional<std::string> {
                             if (!l.args.empty()) return "quit takes no arguments";
                             return std::nullopt;
                         },
                         [this](const ScriptLine&) { engine->RequestQuit(0); }});
}

void Application::AfterFrame(int64_t frame) {
    for (const auto& [at, path] : options.dumpsAt) {
        if (at != frame) continue;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::Error("Cannot write the scene dump " + path.string());
            continue;
        }
        out << DumpScene(*engine).dump(2) << "\n";
    }
    if (afterFrame) afterFrame(frame);
}

Application::~Application() {
    engine.reset();
    Log::SetFile({});
}

std::string Application::Language() const {
    if (!options.language.empty()) return options.language;
    std::string device = Platform::DeviceLanguage();
    return device.rfind("zh", 0) == 0 ? "zh" : "en";
}

void Application::OnPause(bool paused) {
    engine->SetPaused(paused);
    // A phone may kill a backgrounded app without a quit notification.
    if (paused) Commit();
}

void Application::Commit() {
    if (prefs) prefs->Save();
}

int Application::Run() {
    std::optional<Script> script;
    if (!options.script.empty()) {
        std::string error;
        script = Script::Load(options.script, actions, error);
        if (!script) {
            Log::Error("Bad script: " + error);
            return 2;
        }
    }
    engine->scenes.LoadSceneList();
    std::string first = options.scene;
    if (first.empty()) {
        if (engine->scenes.SceneList().empty()) {
            Log::Error("The scene list is empty");
            return 1;
        }
        first = engine->scenes.SceneList().front();
    }
    if (engine->scenes.IndexOf(first) < 0) {
        Log::Error("Scene \"" + first + "\" is not in the scene list");
        return 1;
    }
    if (!engine->scenes.LoadSceneNow(first)) return 1;

    const bool fixedStep = options.headless || options.dt > 0.0;
    const double step = options.FrameStep();
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    int64_t frame = 0;
    while (!engine->QuitRequested() && (options.frames < 0 || frame < options.frames)) {
        double dt = step;
        if (!fixedStep) {
            Uint64 now = SDL_GetPerformanceCounter();
            dt = static_cast<double>(now - last) / frequency;
            last = now;
        }
        ++frame;
        Log::SetFrame(static_cast<long>(frame));
        if (script) script->RunFrame(frame, actions);
        engine->RunFrame(dt);
        AfterFrame(frame);
    }
    engine->BroadcastQuit();
    Commit();
    return engine->ExitCode();
}

}  // namespace engine
