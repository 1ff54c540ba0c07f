#include "engine/runtime/Application.h"

#include <SDL2/SDL.h>

#include <fstream>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/DeviceLocale.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/EngineActions.h"
#include "engine/runtime/InstallLayout.h"
#include "engine/runtime/Platform.h"
#include "engine/runtime/QualityPreference.h"
#include "engine/runtime/SceneDump.h"
#include "engine/runtime/Screenshots.h"
#include "engine/text/TextEngine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"

namespace engine {

Application::Application(LaunchOptions launch) : options(std::move(launch)) {
    Log::SetConsoleLevel(options.verbose ? LogLevel::Info : LogLevel::Warning);
    if (!options.logFile.empty() && !Log::SetFile(options.logFile)) {
        Log::Error("Cannot write the log file " + options.logFile.string());
    }
    EngineConfig config;
    config.seed = options.seed;
    config.assetRoots = options.assetRoots;
    // An installed binary uses its own resources, even where the build that made it still exists.
    std::vector<std::filesystem::path> installed = InstalledAssetRoots(BinaryDirectory(), options.appName);
    for (auto& root : installed.empty() ? Engine::DefaultAssetRoots() : installed)
        config.assetRoots.push_back(root);
    engine = std::make_unique<Engine>(config);

    Platform::Config pc;
    pc.headless = options.headless;
    pc.width = options.windowWidth;
    pc.height = options.windowHeight;
    pc.title = options.title;
    std::filesystem::path dataDir =
        options.dataDir.empty()
            ? PreferenceStore::DefaultDataDirectory(options.appName.empty() ? "engine" : options.appName)
            : options.dataDir;
    prefs = &engine->AddService(std::make_unique<PreferenceStore>(dataDir));
    // Before the window and the renderer: both are made for the chosen quality.
    ApplyStoredQuality(*prefs);
    // A desktop window multisamples as its quality asks; headless runs keep the platform's default
    // (none), so screenshots stay comparable between machines.
    if (!options.headless) pc.multisamples = CurrentQualitySettings().msaaSamples;
    pc.store = prefs;
    pc.sizeGiven = options.windowSizeGiven;
    // Frame systems, in the order their hooks run within each step of the frame.
    platform = &engine->AddSystem(std::make_unique<Platform>(*engine, pc));
    // Nothing to draw on: Run says so and stops.
    if (platform->NoDisplay()) return;
    platform->pauseChanged.Subscribe([this](bool paused) { OnPause(paused); });
    // Right after the platform, so the device closes before SDL shuts down.
    engine->AddSystem(std::make_unique<AudioSystem>(*engine));
    TextEngineConfig text;
    text.fontFile = options.font;
    engine->AddService(std::make_unique<TextEngine>(text));
    // Before the first scene: its language manager reads this when it is created.
    engine->AddService(std::make_unique<DeviceLocale>(
        DeviceLocale{options.language.empty() ? Platform::DeviceLanguage() : options.language}));
    // The UI sees pointer events before the gesture facility does.
    ui::InstallUI(*engine);
    input = &engine->AddSystem(std::make_unique<InputSystem>(engine->time));
    platform->events.Subscribe([this](const SDL_Event& e) { input->HandleEvent(e); });
    input->SetWindowSize(platform->WindowSize());
    HttpClientConfig http;
    if (!options.userAgent.empty()) http.userAgent = options.userAgent;
    engine->AddSystem(std::make_unique<HttpClient>(std::move(http)));
    engine->AddSystem(std::make_unique<PhysicsWorld>());
    engine->AddSystem(std::make_unique<TweenSystem>());
    AnimationSystem::Install(*engine);
    // UI and audio state are final by now: the renderer draws last.
    RendererOptions ro;
    ro.vsync = !options.headless && options.dt <= 0.0;
    renderer = &engine->AddSystem(std::make_unique<Renderer>(platform->Window(), ro));
    engine->AddSystem(std::make_unique<Screenshots>(*engine, *renderer, input, options));
    AddEngineActions(actions, *engine, *input, pendingReleases);
}

// Several dumps may name the same frame and each is written. A file that cannot be opened is
// logged and the others still go ahead.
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
    // Takes the engine down while the members its callbacks and actions refer to still exist, and
    // while the log file is still set.
    engine.reset();
    Log::SetFile({});
}

void Application::OnPause(bool paused) {
    engine->SetPaused(paused);
    // A phone may kill a backgrounded app without a quit notification.
    if (paused) Commit();
}

void Application::Commit() {
    if (platform) platform->StorePlacement();
    if (prefs) prefs->Save();
}

int Application::Run() {
    if (platform && platform->NoDisplay()) {
        Log::Error("No display found: run with --headless to play without a window");
        return 1;
    }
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
        for (auto it = pendingReleases.begin(); it != pendingReleases.end();) {
            if (it->first <= frame) {
                input->InjectPointerUp(it->second, PointerKind::Mouse);
                it = pendingReleases.erase(it);
            } else {
                ++it;
            }
        }
        if (script) script->RunFrame(frame, actions);
        engine->RunFrame(dt);
        AfterFrame(frame);
    }
    engine->BroadcastQuit();
    Commit();
    return engine->ExitCode();
}

}  // namespace engine
