/*
 * Starts SDL, opens one window and turns SDL's event queue into engine requests and subscriber
 * calls. The constructor sets driver hints, initialises SDL, checks for a display, works out the
 * placement and creates the window, in that order; an early return leaves window null, which the
 * window methods test for. BeginFrame drains the queue through Handle, which acts on quit, pause,
 * focus and fullscreen keys and also passes the event to subscribers. SetFullscreen and
 * StorePlacement share windowedPosition and windowedSize, so a run that ends in fullscreen still
 * stores the placement from before it.
 */
#include "engine/runtime/Platform.h"

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/WindowPlacement.h"

namespace engine {
namespace {

// A display whose bounds cannot be read is left out, so an index into the result need not be SDL's
// display index. A failed count is negative and gives an empty list.
std::vector<DisplayBounds> Displays() {
    std::vector<DisplayBounds> out;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0) out.emplace_back(r.x, r.y, r.w, r.h);
    }
    return out;
}

// The usable area of the display a window at this place opens on: the one holding the place,
// else the first (where a centred window goes).
DisplayBounds UsableArea(const std::optional<glm::ivec2>& position) {
    int display = 0;
    if (position) {
        const SDL_Point p{position->x, position->y};
        const int count = SDL_GetNumVideoDisplays();
        for (int i = 0; i < count; ++i) {
            SDL_Rect r;
            // The right and bottom edges count as outside: with two 1920-wide displays side by
            // side, x = 1920 belongs to the second one only.
            if (SDL_GetDisplayBounds(i, &r) == 0 && SDL_PointInRect(&p, &r)) {
                display = i;
                break;
            }
        }
    }
    SDL_Rect r{};
    // Zeros lie below the smallest side LimitToArea accepts, so a failed query leaves the stored
    // size as it is.
    if (SDL_GetDisplayUsableBounds(display, &r) != 0) return {0, 0, 0, 0};
    return {r.x, r.y, r.w, r.h};
}

}  // namespace

Platform::Platform(Engine& owner, Config cfg) : engine(owner), config(std::move(cfg)) {
    if (config.headless) {
        // Both hints must be set before SDL_Init, which picks the drivers.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // Without a display a windowed run would play unseen: it stops and says how to run headless.
    // SDL may start a driver that shows nothing when no other works; one asked for by name is meant.
    const bool driverAsked = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        if (!config.headless) {
            noDisplay = true;
            return;
        }
        // A headless run tries again without game controllers, so a machine where just that
        // subsystem fails can still render.
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("SDL start-up failed: ") + SDL_GetError());
            return;
        }
    }
    if (!config.headless && !driverAsked) {
        // The driver name can be null, and building a std::string from null is undefined.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy" || SDL_GetNumVideoDisplays() < 1) {
            noDisplay = true;
            return;
        }
    }
    // Has to stand between SDL_Init and OpenWindow: GL attributes need the video subsystem, and
    // SDL uses them when it creates the window.
    Renderer::PrepareWindowAttributes();
    Uint32 flags =
        SDL_WINDOW_OPENGL | (config.headless ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    // A headless run keeps to its flags: nothing of an earlier desktop run leaks into it.
    if (config.store && !config.headless) {
        const WindowPlacement stored = LoadWindowPlacement(*config.store);
        if (stored.size && !config.sizeGiven) {
            // A stored 3000x1000 on a usable area of 1920x1040 opens at 1920x1000; each side is
            // limited by itself, so the aspect ratio may change.
            const glm::ivec2 size = LimitToArea(*stored.size, UsableArea(stored.position));
            if (size != *stored.size)
                Log::Info("The stored window size " + std::to_string(stored.size->x) + "x" +
                          std::to_string(stored.size->y) + " is larger than the display; opening at " +
                          std::to_string(size.x) + "x" + std::to_string(size.y));
            // Written back before the position check below, which needs the size the window will
            // really have.
            config.width = size.x;
            config.height = size.y;
        }
        if (stored.position &&
            ReachableOnDisplays(*stored.position, {config.width, config.height}, Displays())) {
            // Otherwise x and y keep SDL's centred marker, so an unreachable place costs the
            // position but not the size.
            x = stored.position->x;
            y = stored.position->y;
        }
    }
    window = OpenWindow(x, y, flags);
    if (!window) Log::Error(std::string("Cannot create the window: ") + SDL_GetError());
}

namespace {

// Zero clears both attributes. They are global to SDL and outlast a window, so the second attempt
// in OpenWindow must reset them.
void AskMultisampling(int samples) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

// The samples a GL context on the window gets, or -1 when none can be made with them.
int GrantedSamples(SDL_Window* window) {
    // A window can open although no context can be made on it, so a real one is created. Creating
    // it also makes it current, which the attribute query needs.
    SDL_GLContext probe = SDL_GL_CreateContext(window);
    if (!probe) return -1;
    int samples = 0;
    // A failed query counts as no samples, and OpenWindow then falls back.
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples) != 0) samples = 0;
    SDL_GL_DeleteContext(probe);
    return samples;
}

}  // namespace

SDL_Window* Platform::OpenWindow(int x, int y, Uint32 flags) {
    const int asked = config.multisamples >= 0 ? config.multisamples
                      : config.headless        ? 0
                                               : DefaultMultisamples;
    AskMultisampling(asked);
    SDL_Window* opened = SDL_CreateWindow(config.title.c_str(), x, y, config.width, config.height, flags);
    // Without a request there is nothing to probe, and multisamples stays 0.
    if (asked <= 0) return opened;
    const int granted = opened ? GrantedSamples(opened) : -1;
    // Any positive grant is accepted: asked for 4 and given 2, the window stays and Multisamples()
    // reports 2.
    if (granted > 0) {
        multisamples = granted;
        return opened;
    }
    // The driver has no multisampled surface (some offscreen ones): the same window without it.
    Log::Info("Multisampling " + std::to_string(asked) + "x is not available here (" + SDL_GetError() +
              "); drawing without it");
    // The pixel format is settled when a window is created, so dropping multisampling takes a new
    // window. If that fails too, the null result makes Ok() false.
    if (opened) SDL_DestroyWindow(opened);
    AskMultisampling(0);
    return SDL_CreateWindow(config.title.c_str(), x, y, config.width, config.height, flags);
}

Platform::~Platform() {
    // The window goes before SDL_Quit shuts down the video subsystem it belongs to. SDL_Quit may
    // also follow a failed SDL_Init, so the constructor's early returns need no case of their own.
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

// In SDL's screen coordinates, which can be fewer than the drawable's pixels on a high-DPI
// display. Without a window it gives the configured size.
glm::ivec2 Platform::WindowSize() const {
    if (!window) return {config.width, config.height};
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

std::string Platform::DeviceLanguage() {
    std::string result = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null, so an empty list keeps "en". The
        // country may be null as well: "zh" with "CN" gives "zh-CN", without it just "zh".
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

void Platform::SetFullscreen(bool on) {
    if (!window || config.headless || on == fullscreen) return;
    // Must be read before the switch, while the window still has its normal size. Coming from a
    // maximised window, the values saved earlier stay, or zero if there are none, and then leaving
    // fullscreen restores nothing.
    if (on && Windowed()) {
        SDL_GetWindowPosition(window, &windowedPosition.x, &windowedPosition.y);
        SDL_GetWindowSize(window, &windowedSize.x, &windowedSize.y);
    }
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    // Set only after SDL reports success, so a failed switch leaves the flag matching the window.
    fullscreen = on;
    // Not every driver puts the window back by itself.
    if (!on && windowedSize.x > 0) {
        SDL_SetWindowSize(window, windowedSize.x, windowedSize.y);
        SDL_SetWindowPosition(window, windowedPosition.x, windowedPosition.y);
    }
}

void Platform::StorePlacement() {
    if (!config.store || config.headless || !window) return;
    if (!fullscreen && !Windowed()) return;  // maximised: the last stored placement stays
    glm::ivec2 position = windowedPosition, size = windowedSize;
    if (!fullscreen) {
        SDL_GetWindowPosition(window, &position.x, &position.y);
        SDL_GetWindowSize(window, &size.x, &size.y);
    }
    // Still zero when fullscreen was entered from a maximised window with no normal placement
    // saved before; the store then keeps what it has.
    if (size.x <= 0) return;
    StoreWindowPosition(*config.store, position);
    StoreWindowSize(*config.store, size);
}

bool Platform::Windowed() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this mask catches
    // both kinds of fullscreen.
    return window && !fullscreen &&
           (SDL_GetWindowFlags(window) &
            (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) == 0;
}

void Platform::HandleKey(const SDL_KeyboardEvent& key) {
    // Holding the key down would otherwise flip fullscreen back and forth.
    if (key.repeat) return;
    const SDL_Keycode k = key.keysym.sym;
    const bool altEnter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
    if (k == SDLK_F11 || altEnter) SetFullscreen(!fullscreen);
}

void Platform::HandleWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
            const bool now = w.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (now != focused) {
                // Updated before the call, so a subscriber that asks Focused() gets the new state.
                focused = now;
                focusChanged.Invoke(focused);
            }
            break;
        }
        default:
            break;
    }
}

void Platform::Handle(const SDL_Event& e) {
    // Collects the wanted state while the event is handled; it is compared with paused at the end,
    // so an event that changes nothing stays silent.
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
            HandleWindow(e.window);
            break;
        case SDL_KEYDOWN:
            if (!config.headless) HandleKey(e.key);
            break;
        default:
            break;
    }
    // Subscribers get the event itself first, then pauseChanged. Quit events and the fullscreen
    // keys are passed on too.
    events.Invoke(e);
    if (pause != paused) {
        paused = pause;
        pauseChanged.Invoke(paused);
    }
}

}  // namespace engine
