/*
 * Checks what the mouse and the fingers report in each frame, by sending raw events, running a
 * frame and comparing. Mouse positions arrive in pixels, while fingers arrive as fractions that
 * are scaled by the window size, so the finger tests set that size first. Deltas, edges and phases
 * belong to one frame, which is why later steps of a test build on the state left by earlier ones.
 */
#include "tests/engine/input/InputTestSupport.h"

namespace inputtest {
namespace {

using engine::TouchPhase;
using PointerTest = InputTest;

TEST_F(PointerTest, MousePositionButtonsAndWheelPerFrame) {
    // Gives the mouse a known start, so the next frame's delta is (130 - 100, 40 - 50) = (30,
    // -10).
    Send(MouseMotion(100, 50));
    Frame();
    Send(MouseMotion(130, 40));
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 130, 40));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise field is set; the whole-number y stays 0. Two turns of 1.5 make 3, and the
    // flipped direction turns that into -3.
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Send(wheel);
    Send(wheel);
    Frame();
    EXPECT_EQ(input.MousePosition(), glm::vec2(130, 40));
    EXPECT_EQ(input.MouseDelta(), glm::vec2(30, -10));
    EXPECT_TRUE(input.GetMouseButtonDown(SDL_BUTTON_RIGHT));
    EXPECT_TRUE(input.GetMouseButton(SDL_BUTTON_RIGHT));
    EXPECT_FALSE(input.GetMouseButton(SDL_BUTTON_LEFT));
    // A flipped wheel reports as the user meant it; turns within a frame add up.
    EXPECT_EQ(input.MouseWheel(), glm::vec2(0.0f, -3.0f));

    // A button event carries a position too: with no motion event sent, the mouse still moves from
    // 130 to 140.
    Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 140, 40));
    Frame();
    EXPECT_EQ(input.MousePosition(), glm::vec2(140, 40));
    EXPECT_EQ(input.MouseDelta(), glm::vec2(10, 0));
    EXPECT_TRUE(input.GetMouseButtonUp(SDL_BUTTON_RIGHT));
    EXPECT_FALSE(input.GetMouseButtonDown(SDL_BUTTON_RIGHT));
    EXPECT_EQ(input.MouseWheel(), glm::vec2(0.0f));

    Frame();
    EXPECT_EQ(input.MouseDelta(), glm::vec2(0.0f));
    EXPECT_FALSE(input.GetMouseButtonUp(SDL_BUTTON_RIGHT));
    // SDL numbers its buttons from 1, so 0 is no button and 99 is far past the last; both must
    // read as not pressed.
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButton(99));
}

TEST_F(PointerTest, FingersInWindowPixelsWithPhasesAndSmallIds) {
    input.SetWindowSize({800, 600});
    // SDL's finger ids can be any number. The touches get small ids in order of arrival, so 501
    // becomes 0 and 502 becomes 1. The position is 0.25 * 800 = 200 by 0.5 * 600 = 300.
    Send(Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 502, 0.75f, 0.5f));
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(200, 300));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(600, 300));

    Send(Finger(SDL_FINGERMOTION, 501, 0.3f, 0.5f));
    Send(Finger(SDL_FINGERUP, 502, 0.75f, 0.5f));
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // (0.3 - 0.25) * 800 = 40, compared with a tolerance because 0.3 has no exact float value.
    EXPECT_NEAR(input.GetTouch(0).deltaPosition.x, 40.0f, 1e-3f);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);

    // The lifted finger is gone; a new one takes the lowest free id.
    Send(Finger(SDL_FINGERDOWN, 503, 0.5f, 0.1f));
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    // Finger 501 sent nothing this frame but is still down, so it stays listed, with no movement.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0.0f));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(400, 60));

    // A resize rescales later fingers.
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1000;
    resize.window.data2 = 500;
    Send(resize);
    Send(Finger(SDL_FINGERMOTION, 503, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(input.WindowSize(), glm::ivec2(1000, 500));
    // The same fractions now give 0.5 * 1000 and 0.5 * 500.
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(500, 250));
}

TEST_F(PointerTest, StrayFingerEventsAndMadeUpDuplicatesAreIgnored) {
    input.SetWindowSize({100, 100});
    // Moves and lifts of a finger never seen going down.
    Send(Finger(SDL_FINGERMOTION, 9, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERUP, 9, 0.5f, 0.5f));
    // Fingers SDL makes up from the mouse.
    Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    // None of the three events may leave a touch, not even an ended one, or start a gesture.
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.gestures.Current(), nullptr);

    // Mouse events SDL makes up from a finger move the mouse but start no gesture.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_TRUE(input.GetMouseButton(SDL_BUTTON_LEFT));
    EXPECT_EQ(input.MousePosition(), glm::vec2(10, 20));
    EXPECT_EQ(input.gestures.Current(), nullptr);
}

}  // namespace
}  // namespace inputtest
