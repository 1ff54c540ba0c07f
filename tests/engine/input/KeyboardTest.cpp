/*
 * Checks how key events turn into held, down and up states, frame by frame, and how key names map
 * to scancodes. Most tests send SDL events or inject keys, run frames through the InputTest
 * fixture and compare a KeyEdges triple read by scancode, keycode or name. Where timing inside a
 * frame matters, a Probe reads the state from its Update or LateUpdate instead. One test builds
 * its own engine, to vary the order in which systems are added.
 */
#include <vector>

#include "engine/core/Node.h"
#include "engine/input/KeyNames.h"
#include "tests/engine/input/InputTestSupport.h"

namespace inputtest {
namespace {

using engine::InputSystem;

// One key's state in one frame. The edges are independent of held: a tap inside a single frame is
// {false, true, true}.
struct KeyEdges {
    bool held, down, up;
    bool operator==(const KeyEdges&) const = default;
};

KeyEdges ByScancode(const InputSystem& in, SDL_Scancode k) {
    return {in.GetKey(k), in.GetKeyDown(k), in.GetKeyUp(k)};
}
// The parameter type picks the overload: a keycode is a plain integer in SDL and a scancode an
// enum, so the two helpers reach different lookups.
KeyEdges ByKeycode(const InputSystem& in, SDL_Keycode k) {
    return {in.GetKey(k), in.GetKeyDown(k), in.GetKeyUp(k)};
}
KeyEdges ByName(const InputSystem& in, const char* n) {
    return {in.GetKey(n), in.GetKeyDown(n), in.GetKeyUp(n)};
}

using KeyboardTest = InputTest;

TEST_F(KeyboardTest, KeyGoesDownIsHeldAndGoesUpInSuccessiveFrames) {
    struct Step {
        Uint32 send;  // 0: nothing this frame
        KeyEdges expected;
    };
    // One row per frame: the press shows its edge once, two quiet frames keep the key held, the
    // release shows its edge once, and the last frame is idle.
    const Step steps[] = {
        {SDL_KEYDOWN, {true, true, false}}, {0, {true, false, false}},  {0, {true, false, false}},
        {SDL_KEYUP, {false, false, true}},  {0, {false, false, false}},
    };
    int frame = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(frame++);
        if (s.send) Send(KeyEvent(s.send, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT));
        Frame();
        EXPECT_EQ(ByScancode(input, SDL_SCANCODE_LSHIFT), s.expected);
        EXPECT_EQ(ByKeycode(input, SDLK_LSHIFT), s.expected);
        EXPECT_EQ(ByName(input, "LeftShift"), s.expected);
        // The right shift must stay untouched, so left and right are not merged into one key.
        EXPECT_EQ(ByScancode(input, SDL_SCANCODE_RSHIFT), (KeyEdges{false, false, false}));
    }
}

TEST_F(KeyboardTest, PressAndReleaseWithinOneFrameShowBothEdgesAndRepeatsAreNoPresses) {
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE));
    Send(KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE, SDLK_SPACE));
    Frame();
    // The key is already up when the frame ends, but neither edge may be lost, or a quick tap
    // would go unseen.
    EXPECT_EQ(ByName(input, "Space"), (KeyEdges{false, true, true}));

    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w));
    Frame();
    // The last argument marks an auto-repeat. Were it taken as a press, the down edge would show a
    // second time while the key is held.
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w, true));
    Frame();
    EXPECT_EQ(ByName(input, "W"), (KeyEdges{true, false, false}));
}

TEST_F(KeyboardTest, InputArrivingInsideAFrameCountsForThatFrameOnly) {
    Probe& probe = AddProbe();
    std::vector<bool> downInLate;
    int update = 0;
    probe.onUpdate = [&] {
        // Injected in the middle of the second frame, after its BeginFrame. LateUpdate of that
        // frame must see the edge and the third frame must not, hence false, true, false.
        if (++update == 2) input.InjectKeyDown("F12");
    };
    probe.onLateUpdate = [&] { downInLate.push_back(input.GetKeyDown("F12")); };
    Frame(3);
    EXPECT_EQ(downInLate, (std::vector<bool>{false, true, false}));
    // No release was sent, so the key stays held after its edge has passed.
    EXPECT_TRUE(input.GetKey("F12"));
}

TEST_F(KeyboardTest, LosingFocusOrGoingToTheBackgroundReleasesKeysAndFingers) {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    // Both ways of leaving run on the same input system, so the second round also proves that the
    // first left nothing pressed.
    for (const SDL_Event& away : {focus, background}) {
        SCOPED_TRACE(away.type);
        Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a));
        input.InjectPointerDown({10, 10});
        // The second frame uses up the down edge, so that after the loss of focus only the up edge
        // is left to see.
        Frame(2);
        Send(away);
        Frame();
        EXPECT_EQ(ByName(input, "A"), (KeyEdges{false, false, true}));
        // The lifted finger is still listed in the frame in which it ends, so that components can
        // read its Ended phase.
        ASSERT_EQ(input.TouchCount(), 1);
        EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
        // The gesture ends too, so the next touch is a first finger again.
        ASSERT_NE(input.gestures.Current(), nullptr);
        EXPECT_EQ(input.gestures.Current()->type, engine::GestureType::TouchUp);
        // Lets the ended touch and the key's up edge pass before the next round, which expects
        // exactly one touch again.
        Frame();
    }
}

// The platform hands over its events in its own BeginFrame, which may run
// before or after the input system's: the edges must survive either way.
class EventSource : public engine::FrameSystem {
public:
    explicit EventSource(std::vector<SDL_Event>& queue) : queue(queue) {}
    // Set after construction, because the source may be added before the input system exists. It
    // must be set before an event is queued and a frame runs.
    InputSystem* input = nullptr;
    void BeginFrame() override {
        for (const SDL_Event& e : queue)
            input->HandleEvent(e);
        // Without this the same events would be delivered again in the next frame.
        queue.clear();
    }

private:
    std::vector<SDL_Event>& queue;
};

TEST(KeyboardOrderTest, EdgesReachComponentsWhicheverSystemDeliversFirst) {
    for (bool sourceFirst : {true, false}) {
        SCOPED_TRACE(sourceFirst ? "source added first" : "input added first");
        engine::Engine engine;
        std::vector<SDL_Event> queue;
        EventSource* source = nullptr;
        // AddSystem is called in one order or the other; the expected edges below are the same for
        // both.
        if (sourceFirst) source = &engine.AddSystem(std::make_unique<EventSource>(queue));
        auto& input = engine.AddSystem(std::make_unique<InputSystem>(engine.time));
        if (!sourceFirst) source = &engine.AddSystem(std::make_unique<EventSource>(queue));
        source->input = &input;

        std::vector<KeyEdges> seen;
        Probe* probe = engine.world.CreateNode("probe")->AddComponent<Probe>();
        probe->onUpdate = [&] { seen.push_back(ByScancode(input, SDL_SCANCODE_W)); };
        queue.push_back(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w));
        // The first frame delivers the press and the second finds the queue empty, so the key is
        // merely held there.
        engine.RunFrame(FrameStep);
        engine.RunFrame(FrameStep);
        queue.push_back(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W, SDLK_w));
        engine.RunFrame(FrameStep);
        EXPECT_EQ(seen,
                  (std::vector<KeyEdges>{{true, true, false}, {true, false, false}, {false, false, true}}));
    }
}

TEST(KeyNamesTest, NamesMatchLabelsWithoutSpacesAnyCaseAndAliases) {
    struct Case {
        const char* name;
        SDL_Scancode expected;
    };
    // Several names may lead to one key, as "Up" and "UpArrow" do. A bare "Shift" does not say
    // which side is meant and gives UNKNOWN, like an empty or unlisted name.
    const Case cases[] = {
        {"LeftShift", SDL_SCANCODE_LSHIFT},
        {"left shift", SDL_SCANCODE_LSHIFT},
        {"W", SDL_SCANCODE_W},
        {"w", SDL_SCANCODE_W},
        {"F12", SDL_SCANCODE_F12},
        {"Space", SDL_SCANCODE_SPACE},
        {"UpArrow", SDL_SCANCODE_UP},
        {"Up", SDL_SCANCODE_UP},
        {"Enter", SDL_SCANCODE_RETURN},
        {"Escape", SDL_SCANCODE_ESCAPE},
        {"LeftControl", SDL_SCANCODE_LCTRL},
        {"1", SDL_SCANCODE_1},
        {"Shift", SDL_SCANCODE_UNKNOWN},
        {"", SDL_SCANCODE_UNKNOWN},
        {"NoSuchKey", SDL_SCANCODE_UNKNOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::ScancodeFromName(c.name), c.expected);
    }
    EXPECT_EQ(engine::KeyName(SDL_SCANCODE_LSHIFT), "LeftShift");
    // A name must lead back to its own key: the keypad's Enter may not come back as the main one,
    // which "Enter" stands for.
    EXPECT_EQ(engine::ScancodeFromName(engine::KeyName(SDL_SCANCODE_KP_ENTER)), SDL_SCANCODE_KP_ENTER);
    EXPECT_EQ(engine::KeycodeForScancode(SDL_SCANCODE_W), SDLK_w);
    EXPECT_EQ(engine::KeycodeForScancode(SDL_SCANCODE_LSHIFT), SDLK_LSHIFT);
}

TEST_F(KeyboardTest, UnknownNameReadsAsNeverPressed) {
    // A real key is held here, so the unknown name must read as idle even while the keyboard is
    // not.
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w));
    Frame();
    EXPECT_EQ(ByName(input, "NoSuchKey"), (KeyEdges{false, false, false}));
}

}  // namespace
}  // namespace inputtest
