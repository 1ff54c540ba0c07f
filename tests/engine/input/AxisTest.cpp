/*
 * Drives the input system with made-up SDL key and controller events, advances it by whole frames
 * and checks the axis values that come out. Keys give a raw value at once and an eased one that
 * moves a fixed step per frame, while a stick bypasses the easing and goes through a radial dead
 * zone; the larger magnitude of the two wins unless an override is set. Events must be sent before
 * the Frame call that is meant to see them. Two tests call the dead zone and easing functions
 * directly, without events.
 */
#include <cmath>
#include <vector>

#include "engine/input/Axes.h"
#include "tests/engine/input/InputTestSupport.h"

namespace inputtest {
namespace {

using AxisTest = InputTest;
constexpr SDL_JoystickID Pad = 3;

// At 3 units per second a 1/60 s frame moves the keyboard part by 0.05.
constexpr float StepSeconds = 0.05f;

TEST_F(AxisTest, KeysEaseTowardTheirTargetWhileRawJumps) {
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w));
    Frame();
    EXPECT_NEAR(input.GetAxis("Vertical"), StepSeconds, 1e-5f);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.0f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    // Twenty frames of 0.05 add up to 1, with some rounding. The five further frames must then
    // land on exactly 1 and not overshoot.
    Frame(19);
    EXPECT_NEAR(input.GetAxis("Vertical"), 1.0f, 1e-5f);
    Frame(5);
    EXPECT_EQ(input.GetAxis("Vertical"), 1.0f);

    // Reversing snaps through zero instead of crawling back.
    Send(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W, SDLK_w));
    // Release and opposite press fall into the same frame. Without the snap the value would be
    // 0.95 after it instead of -0.05.
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_DOWN, SDLK_DOWN));
    Frame();
    EXPECT_NEAR(input.GetAxis("Vertical"), -StepSeconds, 1e-5f);

    // Releasing falls back at the gravity rate.
    Frame(30);
    // The 30 frames were more than enough to reach -1 from -0.05, which takes 19. Two frames of
    // release then give -0.9, while the raw value is zero at once.
    Send(KeyEvent(SDL_KEYUP, SDL_SCANCODE_DOWN, SDLK_DOWN));
    Frame(2);
    EXPECT_NEAR(input.GetAxis("Vertical"), -1.0f + 2 * StepSeconds, 1e-5f);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(AxisTest, KeyPairsGiveTheDirectionAndOppositeKeysCancel) {
    struct Case {
        std::vector<SDL_Scancode> held;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {{SDL_SCANCODE_D}, 1, 0},
        {{SDL_SCANCODE_LEFT}, -1, 0},
        {{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 0},
        {{SDL_SCANCODE_S, SDL_SCANCODE_RIGHT}, 1, -1},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_W}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.held));
        // The key code is left unknown, so the axes have to go by the scancode.
        for (SDL_Scancode k : c.held)
            Send(KeyEvent(SDL_KEYDOWN, k, SDLK_UNKNOWN));
        Frame();
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(input.GetAxisRaw("Vertical"), c.vertical);
        for (SDL_Scancode k : c.held)
            Send(KeyEvent(SDL_KEYUP, k, SDLK_UNKNOWN));
        // Lets the releases take effect, so no key is still held in the next case.
        Frame();
    }
}

TEST_F(AxisTest, StickPassesTheDeadZoneUpIsForwardAndTheLargerMagnitudeWins) {
    Send(PadAxis(Pad, SDL_CONTROLLER_AXIS_LEFTX, 32767 / 10));  // 0.1: inside the dead zone of 0.2
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);

    Send(PadAxis(Pad, SDL_CONTROLLER_AXIS_LEFTX, -32767 * 6 / 10));
    // SDL counts the vertical stick axis downwards, so -0.5 here becomes +0.5, forward.
    Send(PadAxis(Pad, SDL_CONTROLLER_AXIS_LEFTY, -32767 / 2));  // pushed away from the user
    Frame();
    // (-0.6, 0.5) is 0.781 long; past the dead zone that is (0.781 - 0.2) / 0.8.
    const glm::vec2 stick = input.GamepadStick();
    EXPECT_NEAR(glm::length(stick), (std::sqrt(0.61f) - 0.2f) / 0.8f, 1e-3f);
    EXPECT_LT(stick.x, 0.0f);
    EXPECT_GT(stick.y, 0.0f);
    // The stick arrives at about (-0.558, 0.465) in its first frame, without easing.
    EXPECT_NEAR(input.GetAxis("Vertical"), stick.y, 1e-6f);
    EXPECT_NEAR(input.GetAxisRaw("Horizontal"), stick.x, 1e-6f);

    // Keys pushing 0.05 right lose to the stick; fully eased they win.
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D, SDLK_d));
    Frame();
    EXPECT_NEAR(input.GetAxis("Horizontal"), stick.x, 1e-6f);
    // The raw key value is already 1 and beats the stick's 0.558, while the eased one is only at
    // 0.05.
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    Frame(20);
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);

    // A second pad pushed further takes over the stick.
    Send(PadAxis(Pad + 1, SDL_CONTROLLER_AXIS_LEFTY, 32767));
    Frame();
    // Full length 1 beats the first pad's 0.726, and pulling towards the user reads as -1.
    EXPECT_NEAR(input.GamepadStick().y, -1.0f, 1e-5f);
    EXPECT_NEAR(input.GetAxis("Vertical"), -1.0f, 1e-5f);
}

TEST(DeadZoneTest, RadialZoneIsStretchedBackToFullRange) {
    struct Case {
        glm::vec2 raw;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},   {{0.2f, 0.0f}, {0.0f, 0.0f}},
        {{0.0f, -0.6f}, {0.0f, -0.5f}}, {{1.0f, 0.0f}, {1.0f, 0.0f}},
        {{0.6f, 0.8f}, {0.6f, 0.8f}},   {{1.0f, 1.0f}, {0.70710678f, 0.70710678f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.raw.x << "," << c.raw.y);
        // The length is rescaled and the direction kept: 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. A
        // corner such as (1, 1) is 1.414 long and is cut to length 1.
        const glm::vec2 out = engine::ApplyDeadZone(c.raw, 0.2f);
        EXPECT_NEAR(out.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(out.y, c.expected.y, 1e-5f);
    }
}

TEST_F(AxisTest, OverridesWinUntilClearedAndUnknownAxesReadZero) {
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a));
    Frame();
    input.SetAxisOverride("Horizontal", 0.5f);
    input.SetAxisOverride("Vertical", 7.0f);
    Frame(3);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.5f);
    EXPECT_EQ(input.GetAxis("Vertical"), 1.0f);  // clamped

    input.ClearAxisOverride("Horizontal");
    // The A key is still held, so its value reappears without another frame, and the other axis
    // keeps its override.
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_EQ(input.GetAxis("Vertical"), 1.0f);
    input.ClearAxisOverrides();
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);

    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    // Axis names are case-sensitive: with A still held, the properly spelled name would not read
    // zero.
    EXPECT_EQ(input.GetAxis("horizontal"), 0.0f);
    EXPECT_EQ(input.GetAxis(""), 0.0f);
}

TEST(SmoothAxisTest, ZeroRateTurnsEasingOff) {
    const engine::AxisSettings raw{0.0f, 0.0f};
    EXPECT_EQ(engine::SmoothAxis(0.0f, 1.0f, 0.016f, raw), 1.0f);
    EXPECT_EQ(engine::SmoothAxis(1.0f, 0.0f, 0.016f, raw), 0.0f);
    const engine::AxisSettings eased{};
    // The change of sign starts again from zero and moves 3 * 0.1 = 0.3; without the snap the
    // result would be 0.2.
    EXPECT_NEAR(engine::SmoothAxis(0.5f, -1.0f, 0.1f, eased), -0.3f, 1e-6f);
    // A step of 3 is far more than the missing 0.1, so the value stops at its target.
    EXPECT_EQ(engine::SmoothAxis(0.9f, 1.0f, 1.0f, eased), 1.0f);
}

}  // namespace
}  // namespace inputtest
