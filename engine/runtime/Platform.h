#pragma once
// The platform layer: SDL start-up, the window (an offscreen one when
// headless, so rendering and screenshots work without a display), device
// events and the device language. Device events are handed to whoever
// subscribes (input, UI, renderer); quitting and going to the background reach
// the engine.
//
// Desktop conventions (with a window): F11 and Alt+Enter toggle fullscreen (the
// desktop's resolution); with a preference store the window comes back at its
// last size and place (a place on no display any more falls back to centred, a
// size given on the command line wins). StorePlacement writes the windowed
// placement (the one before fullscreen) to the store; the runtime calls it
// before it saves the store.
#include <string>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/FrameSystem.h"

namespace engine {

class Engine;
class PreferenceStore;

class Platform : public FrameSystem {
public:
    struct Config {
        bool headless = false;
        int width = 1280;
        int height = 720;
        std::string title;
        // Where the window's size and place are kept; nullptr keeps nothing.
        PreferenceStore* store = nullptr;
        // width and height came from the user: they win over the stored size.
        bool sizeGiven = false;
        // Samples per pixel of the window's multisampling (0 off); -1 leaves it to the platform:
        // DefaultMultisamples for a desktop window, none headless. Where the driver has none,
        // the window opens without it.
        int multisamples = -1;
    };
    static constexpr int DefaultMultisamples = 4;

    Platform(Engine& engine, Config config);
    ~Platform() override;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    bool Ok() const { return window != nullptr; }
    bool Headless() const { return config.headless; }
    // A run that wanted a window found no display to put it on: it made none.
    bool NoDisplay() const { return noDisplay; }
    SDL_Window* Window() const { return window; }
    glm::ivec2 WindowSize() const;
    // BCP 47-ish code of the user's first preferred language ("zh-CN", "en").
    static std::string DeviceLanguage();

    bool Fullscreen() const { return fullscreen; }
    void SetFullscreen(bool on);
    bool Focused() const { return focused; }
    // The samples per pixel the window was granted (0: no multisampling).
    int Multisamples() const { return multisamples; }
    void StorePlacement();

    void BeginFrame() override;

    Event<const SDL_Event&> events;
    // After every device event batch: true while the window is minimised or the app backgrounded.
    Event<bool> pauseChanged;
    // When the window loses (false) or regains (true) the keyboard focus.
    Event<bool> focusChanged;

private:
    void Handle(const SDL_Event& e);
    void HandleKey(const SDL_KeyboardEvent& key);
    void HandleWindow(const SDL_WindowEvent& window);
    // True when the window shows its normal size (not fullscreen, not maximised).
    bool Windowed() const;
    // The window, multisampled as asked where the driver can; without multisampling otherwise.
    SDL_Window* OpenWindow(int x, int y, Uint32 flags);

    Engine& engine;
    Config config;
    SDL_Window* window = nullptr;
    bool paused = false;
    bool fullscreen = false;
    bool focused = true;
    int multisamples = 0;
    bool noDisplay = false;
    glm::ivec2 windowedPosition{0};
    glm::ivec2 windowedSize{0};  // zero until fullscreen was first entered
};

}  // namespace engine
