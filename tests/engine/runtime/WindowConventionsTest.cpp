// The desktop window's conventions: fullscreen keys, its size and place kept
// between runs, and the focus event, each driven through SDL's own event queue.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Platform.h"
#include "engine/runtime/WindowPlacement.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PinLoadedLibraries.h"

namespace {

using engine::DisplayBounds;
using engine::Platform;
using engine::PreferenceStore;

// One row of the table below: a window's top-left corner in desktop coordinates, which may be
// negative, its size, and whether that place should be accepted.
struct ReachCase {
    const char* name;
    glm::ivec2 position;
    glm::ivec2 size;
    bool reachable;
};

class Reach : public ::testing::TestWithParam<ReachCase> {};

// The second display covers x 1920 to 3200 and y 200 to 1224, which leaves a strip above it, y 0
// to 200, that belongs to no display.
TEST_P(Reach, AStoredPlaceCountsOnlyWhereItsTitleBarCanBeGrabbed) {
    // Two displays side by side, the second one lower.
    const std::vector<DisplayBounds> displays = {{0, 0, 1920, 1080}, {1920, 200, 1280, 1024}};
    const ReachCase& c = GetParam();
    EXPECT_EQ(engine::ReachableOnDisplays(c.position, c.size, displays), c.reachable);
}

// The rows sit close to the edges. MostlyOffToTheLeft ends at -1200 + 1280 = 80, so 80 pixels of
// its top edge still show. TitleBarAboveTheTop ends at -700 + 720 = 20, so only its lowest 20 rows
// show and it is refused. InTheGapAboveTheSecond ends at y 150, short of 200. In FarAway, INT_MAX
// plus a width of 8192 does not fit in an int.
INSTANTIATE_TEST_SUITE_P(Places, Reach,
                         ::testing::Values(ReachCase{"Inside", {100, 100}, {1280, 720}, true},
                                           ReachCase{"OnTheSecondDisplay", {2000, 300}, {800, 600}, true},
                                           ReachCase{"MostlyOffToTheLeft", {-1200, 50}, {1280, 720}, true},
                                           ReachCase{"OffTheRightEdge", {3300, 300}, {800, 600}, false},
                                           ReachCase{"TitleBarAboveTheTop", {100, -700}, {1280, 720}, false},
                                           ReachCase{"InTheGapAboveTheSecond", {2000, 0}, {800, 150}, false},
                                           ReachCase{"FarAway", {INT_MAX, INT_MIN}, {8192, 8192}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A windowed platform (the offscreen driver in tests) over a store in a scratch folder.
struct WindowFixture : ::testing::Test {
    // Members are destroyed in reverse order, so the platform goes before the engine and the store
    // it was given, and the folder goes last.
    testsupport::ScopedTempDir dir{"window"};
    std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>(dir.path);
    engine::Engine engine;
    std::unique_ptr<Platform> platform;

    // To open a second time, reset platform first: make_unique builds the new window before the
    // assignment would destroy the old one. The store stays, so the next platform finds what the
    // last one wrote.
    void Open(bool sizeGiven = false, bool headless = false) {
        Platform::Config config;
        config.headless = headless;
        config.store = store.get();
        config.sizeGiven = sizeGiven;
        config.width = 640;
        config.height = 400;
        platform = std::make_unique<Platform>(engine, config);
        ASSERT_TRUE(platform->Ok()) << SDL_GetError();
        // The static initialiser runs once per process, at the first Open that gets a working
        // window.
        static const bool pinned = (testsupport::PinLoadedLibraries(), true);
        (void)pinned;
        platform->BeginFrame();  // whatever the driver sends at creation
    }
    // Each event gets a frame of its own, so its effect can be checked as soon as Push returns.
    // SDL_PushEvent takes a non-const pointer, hence the copy, and returns 1 only when the event
    // was queued, not filtered out.
    void Push(const SDL_Event& e) {
        SDL_Event copy = e;
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
        platform->BeginFrame();
    }
    void PushWindow(Uint8 event, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(platform->Window());
        e.window.event = event;
        e.window.data1 = data1;
        e.window.data2 = data2;
        Push(e);
    }
    // A press and a release, handled in two separate frames. Only the keycode and modifiers are
    // filled in; the scancode stays zero.
    void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(platform->Window());
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        Push(e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        Push(e);
    }
    glm::ivec2 Position() const {
        glm::ivec2 p;
        SDL_GetWindowPosition(platform->Window(), &p.x, &p.y);
        return p;
    }
    // Needs SDL's video subsystem running, so call it after Open. If SDL can't report the display,
    // the result is zero by zero.
    static glm::ivec2 DisplaySize() {
        SDL_Rect r{};
        SDL_GetDisplayBounds(0, &r);
        return {r.w, r.h};
    }
};

// The repeated loss must add nothing: three window events give just two entries, false then true.
TEST_F(WindowFixture, FocusLostAndRegainedRaiseTheEventOnceEach) {
    Open();
    std::vector<bool> seen;
    platform->focusChanged.Subscribe([&](bool focused) { seen.push_back(focused); });
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(platform->Focused());
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(platform->Focused());
}

TEST_F(WindowFixture, F11AndAltEnterToggleFullscreenAndPlainEnterDoesNot) {
    Open();
    PushKey(SDLK_F11);
    EXPECT_TRUE(platform->Fullscreen());
    EXPECT_NE(SDL_GetWindowFlags(platform->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    // Pressed while fullscreen, so an Enter that toggled without Alt would show up as leaving it.
    PushKey(SDLK_RETURN);
    EXPECT_TRUE(platform->Fullscreen());
    PushKey(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(platform->Fullscreen());
    // The desktop fullscreen flag includes this bit, so zero here rules out both kinds of
    // fullscreen.
    EXPECT_EQ(SDL_GetWindowFlags(platform->Window()) & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(WindowFixture, TheWindowComesBackWhereItWasAndAsLarge) {
    Open();
    SDL_SetWindowPosition(platform->Window(), 40, 30);
    SDL_SetWindowSize(platform->Window(), 800, 500);
    // Lets the platform handle the move and resize before the first F11 arrives.
    platform->BeginFrame();
    // Out of fullscreen and back in: leaving puts the window back, and quitting in
    // fullscreen keeps the windowed placement, not the screen's.
    PushKey(SDLK_F11);
    PushKey(SDLK_F11);
    EXPECT_EQ(platform->WindowSize(), glm::ivec2(800, 500));
    EXPECT_EQ(Position(), glm::ivec2(40, 30));
    PushKey(SDLK_F11);
    // Stored while still fullscreen and before the reset, since the placement is read from the
    // live platform.
    platform->StorePlacement();
    platform.reset();

    Open();
    EXPECT_EQ(platform->WindowSize(), glm::ivec2(800, 500));
    EXPECT_EQ(Position(), glm::ivec2(40, 30));
}

TEST_F(WindowFixture, APlaceOnNoDisplayIsCentredAndAGivenSizeWins) {
    // Beyond any display the offscreen driver offers.
    engine::StoreWindowPosition(*store, {20000, 10});
    engine::StoreWindowSize(*store, {800, 500});
    Open(/*sizeGiven=*/true);
    EXPECT_EQ(platform->WindowSize(), glm::ivec2(640, 400));
    // Centred by the size it opened with, not the stored 800 by 500: on a 1024 by 768 display that
    // would be (192, 184).
    EXPECT_EQ(Position(), (DisplaySize() - glm::ivec2(640, 400)) / 2);
}

// Each axis is limited on its own: 1280 by 4000 keeps its width and loses height to 1040, and a
// size equal to the area passes unchanged.
TEST(WindowSize, AStoredSizeIsHeldWithinTheUsableArea) {
    const DisplayBounds usable{0, 0, 1920, 1040};
    struct Case {
        glm::ivec2 stored, opened;
    };
    for (const Case& c : {Case{{8192, 8192}, {1920, 1040}}, Case{{1280, 4000}, {1280, 1040}},
                          Case{{1280, 720}, {1280, 720}}, Case{{1920, 1040}, {1920, 1040}}})
        EXPECT_EQ(engine::LimitToArea(c.stored, usable), c.opened) << c.stored.x << "x" << c.stored.y;
    // A display that reports no area leaves the size to the checks of the store.
    EXPECT_EQ(engine::LimitToArea({8192, 8192}, {0, 0, 0, 0}), glm::ivec2(8192, 8192));
}

TEST_F(WindowFixture, AStoredSizeLargerThanTheDisplayOpensWithinIt) {
    // The usable area is needed before Open has started any video, so the subsystem is brought up
    // just for the query and released again.
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    engine::StoreWindowSize(*store, {8192, 8192});
    Open();
    EXPECT_EQ(platform->WindowSize(), glm::ivec2(usable.w, usable.h));
    // Given on the command line, the size stays the player's own choice.
    platform.reset();
    Open(/*sizeGiven=*/true);
    EXPECT_EQ(platform->WindowSize(), glm::ivec2(640, 400));
}

TEST_F(WindowFixture, AHeadlessRunNeitherReadsNorWritesThePlacementNorTogglesFullscreen) {
    engine::StoreWindowSize(*store, {800, 500});
    Open(false, /*headless=*/true);
    EXPECT_EQ(platform->WindowSize(), glm::ivec2(640, 400));
    PushKey(SDLK_F11);
    EXPECT_FALSE(platform->Fullscreen());
    platform->StorePlacement();
    // The test itself stored only a size, so a position key could only have come from
    // StorePlacement.
    EXPECT_FALSE(store->HasKey(engine::WindowXKey));
}

}  // namespace
