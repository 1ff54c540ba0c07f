/*
 * Checks controller buttons, sticks and the arrival and removal of pads at two levels. The first
 * tests send hand-made events with invented pad ids, so no device is ever opened. The last one
 * attaches a virtual SDL controller and forwards SDL's own event queue to the input system, which
 * covers the opening and closing as well. In both, state is read only after a Frame call has taken
 * in the events.
 */
#include <SDL2/SDL.h>

#include "tests/engine/input/InputTestSupport.h"

namespace inputtest {
namespace {

using GamepadTest = InputTest;
constexpr SDL_JoystickID Pad = 11;

TEST_F(GamepadTest, ButtonEdgesAcrossFramesAndAnyPadCounts) {
    Send(PadButton(SDL_CONTROLLERBUTTONDOWN, Pad, SDL_CONTROLLER_BUTTON_A));
    Frame();
    EXPECT_TRUE(input.GetGamepadButtonDown(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input.GetGamepadButton(SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(input.GetGamepadButton(SDL_CONTROLLER_BUTTON_B));
    Frame();
    EXPECT_FALSE(input.GetGamepadButtonDown(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input.GetGamepadButton(SDL_CONTROLLER_BUTTON_A));

    // Another pad's press of the same button adds no new edge for the first.
    Send(PadButton(SDL_CONTROLLERBUTTONDOWN, Pad + 1, SDL_CONTROLLER_BUTTON_A));
    Send(PadButton(SDL_CONTROLLERBUTTONUP, Pad, SDL_CONTROLLER_BUTTON_A));
    Frame();
    // The second pad's press and the first pad's release share a frame, so both edges are
    // reported, and the button stays down because the second pad holds it.
    EXPECT_TRUE(input.GetGamepadButtonDown(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input.GetGamepadButtonUp(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input.GetGamepadButton(SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(input.Pads().Count(), 2);
    // Events alone make a pad known, but no device stands behind these ids, so none is open.
    EXPECT_EQ(input.Pads().OpenCount(), 0);
}

TEST_F(GamepadTest, RemovedPadLeavesNoStickOrButtons) {
    Send(PadAxis(Pad, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    Send(PadButton(SDL_CONTROLLERBUTTONDOWN, Pad, SDL_CONTROLLER_BUTTON_X));
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    // No button release or stick return is sent, so the removal alone has to clear both.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = Pad;
    Send(removed);
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(input.GetGamepadButton(SDL_CONTROLLER_BUTTON_X));
    EXPECT_EQ(input.Pads().Count(), 0);
}

// A virtual controller goes through SDL's own device events: opened on
// arrival, read through its events, closed on removal.
class VirtualPadTest : public InputTest {
protected:
    // A skip returns from here at once, yet TearDown still runs. The started and device members
    // record how far the setup got.
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
        started = true;
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (device < 0) GTEST_SKIP() << SDL_GetError();
        if (!SDL_IsGameController(device)) GTEST_SKIP() << "virtual joystick has no controller mapping";
    }
    void TearDown() override {
        // The test may have detached the device already, hence the check before detaching it.
        if (device >= 0 && SDL_JoystickIsVirtual(device)) SDL_JoystickDetachVirtual(device);
        if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Only forwards the queued events; a Frame call must follow before edges and axes can be read.
    void Pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            Send(e);
    }
    bool started = false;
    int device = -1;
};

TEST_F(VirtualPadTest, OpensReadsAndClosesARealController) {
    Pump();
    ASSERT_EQ(input.Pads().OpenCount(), 1);
    // SDL finds a joystick by instance id only once it is opened, so the pump above has to come
    // first.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);

    // This only sets the virtual device's state; SDL turns it into events when the next pump
    // polls.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    Pump();
    Frame();
    EXPECT_NEAR(input.GetAxis("Vertical"), 1.0f, 1e-4f);
    EXPECT_TRUE(input.GetGamepadButtonDown(SDL_CONTROLLER_BUTTON_A));

    SDL_JoystickDetachVirtual(device);
    Pump();
    Frame();
    EXPECT_EQ(input.Pads().Count(), 0);
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
}

}  // namespace
}  // namespace inputtest
