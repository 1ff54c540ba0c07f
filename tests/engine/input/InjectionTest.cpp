/*
 * Checks that script-injected input ends in the same state as events from devices. Play runs one
 * fixed session on a fresh engine, and the Driver it is given decides whether a step becomes an
 * SDL event or an Inject call. After a frame, Snapshot turns the readable state into a line of
 * text, and the two traces are compared line by line. Two further tests cover key names that
 * injection refuses, and the static Input access with no engine, with an engine lacking an input
 * system, and with a complete one.
 */
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/engine/input/InputTestSupport.h"

namespace inputtest {
namespace {

using engine::InputSystem;
using engine::PointerKind;

// What a component could read in one frame, written out so traces compare as text.
std::string Snapshot(const InputSystem& in) {
    std::ostringstream out;
    // Flags print as 0 or 1 in the order held, down, up, so a key pressed this frame and still
    // held reads "W 110". The checks at the end of the comparison test search for such pieces, so
    // a change of labels or order here must be made there too.
    out << "W " << in.GetKey("W") << in.GetKeyDown("W") << in.GetKeyUp("W") << " keycode w "
        << in.GetKey(SDLK_w) << " LeftShift " << in.GetKey("LeftShift") << in.GetKeyDown("LeftShift")
        << " axes " << in.GetAxis("Horizontal") << "," << in.GetAxis("Vertical");
    out << " mouse " << in.MousePosition().x << "," << in.MousePosition().y << " d " << in.MouseDelta().x
        << "," << in.MouseDelta().y << " L " << in.GetMouseButton(SDL_BUTTON_LEFT)
        << in.GetMouseButtonDown(SDL_BUTTON_LEFT) << in.GetMouseButtonUp(SDL_BUTTON_LEFT) << " wheel "
        << in.MouseWheel().y;
    // Touches are written in index order, so the two traces match only if both routes also list
    // the fingers in the same order.
    out << " touches";
    for (int i = 0; i < in.TouchCount(); ++i) {
        const engine::Touch t = in.GetTouch(i);
        out << " [" << t.fingerId << " " << t.position.x << "," << t.position.y << " d " << t.deltaPosition.x
            << "," << t.deltaPosition.y << " p" << static_cast<int>(t.phase) << "]";
    }
    // With no current gesture the whole part is left out, so a gesture present on one route alone
    // makes the lines differ.
    if (const engine::Gesture* g = in.gestures.Current()) {
        out << " gesture " << static_cast<int>(g->type) << " e" << static_cast<int>(g->ending) << " ptr "
            << g->pointer << " at " << g->position.x << "," << g->position.y << " d " << g->deltaPosition.x
            << "," << g->deltaPosition.y;
    }
    return out.str();
}

// One scripted session, told either as device events or as script calls.
struct Driver {
    std::function<void(const char*, bool)> key;
    std::function<void(glm::vec2, int, PointerKind, int)> pointer;  // 0 down, 1 move, 2 up
    std::function<void(float)> wheel;
};

// Returns one snapshot per frame, six in all. The engine lives only inside this call, and a driver
// holds a reference to its input system, so a driver must not be kept after Play returns.
std::vector<std::string> Play(const std::function<Driver(InputSystem&)>& makeDriver) {
    engine::Engine engine;
    auto& input = engine.AddSystem(std::make_unique<InputSystem>(engine.time));
    // The finger events of the device driver divide by this same 640 x 480; change one and the
    // other must follow, or the positions no longer agree.
    input.SetWindowSize({640, 480});
    Driver d = makeDriver(input);
    std::vector<std::string> trace;
    // The snapshot is taken after the frame has run, so down and up edges must still be readable
    // then.
    auto frame = [&] {
        engine.RunFrame(FrameStep);
        trace.push_back(Snapshot(input));
    };
    // The finger lands a frame before the mouse button, so the first trace line holds a touch and
    // its gesture without a mouse press.
    d.key("W", true);
    d.pointer({64, 48}, 0, PointerKind::Finger, 3);
    frame();
    d.key("LeftShift", true);
    d.pointer({96, 48}, 1, PointerKind::Finger, 3);
    d.pointer({320, 240}, 0, PointerKind::Mouse, 0);
    frame();
    d.key("LeftShift", false);
    d.pointer({330, 250}, 1, PointerKind::Mouse, 0);
    d.wheel(2.0f);
    frame();
    d.key("W", false);
    d.pointer({96, 48}, 2, PointerKind::Finger, 3);
    d.pointer({330, 250}, 2, PointerKind::Mouse, 0);
    // The first of these frames shows the releases; the two after it show that edges and the
    // lifted finger clear away alike on both routes.
    frame();
    frame();
    frame();
    return trace;
}

TEST(InjectionTest, ScriptInputGivesTheSameStateAsDeviceEvents) {
    const auto real = Play([](InputSystem& in) {
        Driver d;
        d.key = [&in](const char* name, bool down) {
            // Wrapped in a string because comparing the bare pointers would compare addresses. A
            // name other than "W" is taken as left shift, which is enough for this session.
            const SDL_Scancode sc = std::string(name) == "W" ? SDL_SCANCODE_W : SDL_SCANCODE_LSHIFT;
            const SDL_Keycode sym = sc == SDL_SCANCODE_W ? SDLK_w : SDLK_LSHIFT;
            in.HandleEvent(KeyEvent(down ? SDL_KEYDOWN : SDL_KEYUP, sc, sym));
        };
        d.pointer = [&in](glm::vec2 p, int what, PointerKind kind, int finger) {
            if (kind == PointerKind::Finger) {
                const Uint32 type = what == 0 ? SDL_FINGERDOWN : what == 1 ? SDL_FINGERMOTION : SDL_FINGERUP;
                // Fingers travel as fractions of the window: (96, 48) is sent as (0.15, 0.1).
                in.HandleEvent(Finger(type, finger, p.x / 640.0f, p.y / 480.0f));
                return;
            }
            const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
            // A button event away from the current position gets a motion first, as from a real
            // mouse. The injected press carries its position by itself, and both must leave the
            // same MousePosition and MouseDelta.
            if (what != 1 && in.MousePosition() != p) in.HandleEvent(MouseMotion(x, y));
            if (what == 1) in.HandleEvent(MouseMotion(x, y));
            if (what == 0) in.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y));
            if (what == 2) in.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y));
        };
        d.wheel = [&in](float y) {
            SDL_Event e{};
            e.type = SDL_MOUSEWHEEL;
            // The integer wheel field stays 0, so the "wheel 2" expected below can only come from
            // the precise value.
            e.wheel.preciseY = y;
            in.HandleEvent(e);
        };
        return d;
    });
    const auto scripted = Play([](InputSystem& in) {
        Driver d;
        d.key = [&in](const char* name, bool down) { down ? in.InjectKeyDown(name) : in.InjectKeyUp(name); };
        d.pointer = [&in](glm::vec2 p, int what, PointerKind kind, int finger) {
            if (what == 0) in.InjectPointerDown(p, kind, finger);
            if (what == 1) in.InjectPointerMove(p, kind, finger);
            if (what == 2) in.InjectPointerUp(p, kind, finger);
        };
        d.wheel = [&in](float y) { in.InjectWheel({0.0f, y}); };
        return d;
    });
    // Stops the test here on a mismatch, since the loop indexes both traces by the length of one.
    ASSERT_EQ(real.size(), scripted.size());
    for (size_t i = 0; i < real.size(); ++i)
        EXPECT_EQ(scripted[i], real[i]) << "frame " << i + 1;
    // The session did something in every kind of input.
    EXPECT_NE(real[0].find("gesture 0"), std::string::npos);
    // Held and down together: shift was pressed in the second frame.
    EXPECT_NE(real[1].find("LeftShift 11"), std::string::npos);
    EXPECT_NE(real[2].find("wheel 2"), std::string::npos);
    // The fourth frame is the one in which the finger lifts; the digit after p is the touch phase.
    EXPECT_NE(real[3].find("p3"), std::string::npos);
}

TEST(InjectionTest, UnknownKeyNamesAreRefusedAndChangeNothing) {
    engine::Engine engine;
    auto& input = engine.AddSystem(std::make_unique<InputSystem>(engine.time));
    engine.RunFrame(FrameStep);
    const std::string before = Snapshot(input);
    EXPECT_FALSE(input.InjectKeyDown("Hyper"));
    EXPECT_FALSE(input.InjectKeyUp(""));
    // The name is matched despite its space and lower case, and the key reads as held at once,
    // before a frame has run.
    EXPECT_TRUE(input.InjectKeyDown("left shift"));
    EXPECT_TRUE(input.GetKey("LeftShift"));
    input.InjectKeyUp("LeftShift");
    // One frame carries the edges of the tap and the next drops them; with a single frame the
    // snapshot would still differ from the one before.
    engine.RunFrame(FrameStep);
    engine.RunFrame(FrameStep);
    EXPECT_EQ(Snapshot(input), before);
}

TEST(InputAccessTest, StaticAccessReadsTheCurrentEngineAndIsIdleWithoutOne) {
    EXPECT_FALSE(engine::Input::GetKey("W"));
    EXPECT_EQ(engine::Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(engine::Input::CurrentGesture(), nullptr);
    EXPECT_THROW(InputSystem::Current(), std::logic_error);
    {
        // An engine without an input system counts as having none: reads are idle and the pointer
        // is null. The block ends its life before the full engine is made.
        engine::Engine bare;
        EXPECT_EQ(engine::Input::TouchCount(), 0);
        EXPECT_EQ(InputSystem::CurrentOrNull(), nullptr);
    }
    engine::Engine engine;
    auto& input = engine.AddSystem(std::make_unique<InputSystem>(engine.time));
    EXPECT_EQ(&InputSystem::Current(), &input);
    input.InjectKeyDown("W");
    input.InjectPointerDown({5, 6}, PointerKind::Mouse);
    // W is held at the same time, yet the axis must read exactly the override.
    input.SetAxisOverride("Vertical", -0.25f);
    engine.RunFrame(FrameStep);
    EXPECT_TRUE(engine::Input::GetKeyDown("W"));
    EXPECT_TRUE(engine::Input::GetKey(SDL_SCANCODE_W));
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(SDL_BUTTON_LEFT));
    EXPECT_EQ(engine::Input::MousePosition(), glm::vec2(5, 6));
    EXPECT_EQ(engine::Input::GetAxis("Vertical"), -0.25f);
    ASSERT_NE(engine::Input::CurrentGesture(), nullptr);
}

}  // namespace
}  // namespace inputtest
