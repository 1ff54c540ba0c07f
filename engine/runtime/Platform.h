#pragma once
// The platform layer: SDL start-up, the window (an offscreen one when
// headless, so rendering and screenshots work without a display), device
// events and the device language. Device events are handed to whoever
// subscribes (input, UI, renderer); quitting and going to the background reach
// the engine.
#include <string>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/FrameSystem.h"

namespace engine {

class Engine;

class Platform : public FrameSystem {
public:
    struct Config {
        bool headless = false;
        int width = 1280;
        int height = 720;
        std::string title = "Sabrewild";
    };

    Platform(Engine& engine, Config config);
    ~Platform() override;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    bool Ok() const { return window != nullptr; }
    bool Headless() const { return config.headless; }
    SDL_Window* Window() const { return window; }
    glm::ivec2 WindowSize() const;
    // BCP 47-ish code of the user's first preferred language ("zh-CN", "en").
    static std::string DeviceLanguage();

    void BeginFrame() override;

    Event<const SDL_Event&> events;
    // After every device event batch: true while the window is minimised or the app backgrounded.
    Event<bool> pauseChanged;

private:
    void Handle(const SDL_Event& e);
    Engine& engine;
    Config config;
    SDL_Window* window = nullptr;
    bool paused = false;
};

}  // namespace engine
