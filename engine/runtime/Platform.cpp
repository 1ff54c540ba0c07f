#include "engine/runtime/Platform.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

Platform::Platform(Engine& owner, Config cfg) : engine(owner), config(std::move(cfg)) {
    if (config.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // A missing display must not stop the game: fall back to offscreen video.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Video start-up failed (") + SDL_GetError() + "); running offscreen");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        config.headless = true;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("SDL start-up failed: ") + SDL_GetError());
            return;
        }
    }
    Renderer::PrepareWindowAttributes();
    Uint32 flags =
        SDL_WINDOW_OPENGL | (config.headless ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              config.width, config.height, flags);
    if (!window) Log::Error(std::string("Cannot create the window: ") + SDL_GetError());
}

Platform::~Platform() {
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

glm::ivec2 Platform::WindowSize() const {
    if (!window) return {config.width, config.height};
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

std::string Platform::DeviceLanguage() {
    std::string result = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            result = locales[0].language;
            if (locales[0].country) result += std::string("-") + locales[0].country;
        }
        SDL_free(locales);
    }
    return result;
}

void Platform::BeginFrame() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(e);
}

void Platform::Handle(const SDL_Event& e) {
    bool pause = paused;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            engine.RequestQuit(0);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            pause = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            pause = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) pause = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) pause = false;
            break;
        default:
            break;
    }
    events.Invoke(e);
    if (pause != paused) {
        paused = pause;
        pauseChanged.Invoke(paused);
    }
}

}  // namespace engine
