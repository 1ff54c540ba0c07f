/*
 * Checks touch, mouse, key and stick input at three depths: values set straight on the input
 * manager, pointers and keys injected into the input system, and pointer events handed to the
 * joystick view itself. The first two run in the small flow scene, where a frame has to pass
 * between an input and the reading of its effect. The joystick tests use a bare engine with a
 * canvas and two images instead, and watch the view through its three events.
 */
#include "game/DesktopPlay.h"
#include "game/JoyStickView.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/game/FlowFixture.h"

namespace gametest {
namespace {

struct TouchInput : ::testing::Test {
    Flow world;
    InputManager& inputs = *world.inputs;
    CameraManager& camera = *world.camera;
};

TEST_F(TouchInput, TheStickSetsTheValuesThePredatorReads) {
    struct Case {
        glm::vec2 stick;
        bool forward, back;
        float length;
    };
    // Forward needs more than 0.1: at 0.1 neither flag is set, at 0.11 forward is. Back mirrors
    // this below zero. The length is that of the whole stick vector, so (0.2, -0.5) gives the root
    // of 0.29, about 0.5385, and it is reported even where no flag is set.
    for (Case c : {Case{{0, 0.1f}, false, false, 0.1f}, Case{{0, 0.11f}, true, false, 0.11f},
                   Case{{0, -0.1f}, false, false, 0.1f}, Case{{0.2f, -0.5f}, false, true, 0.5385165f},
                   Case{{0.6f, 0.8f}, true, false, 1.0f}}) {
        inputs.SetValue(c.stick);
        world.Frames(1);
        EXPECT_EQ(inputs.horizontalValue, c.stick.x);
        EXPECT_EQ(inputs.verticalValue, c.stick.y);
        EXPECT_EQ(inputs.isForward, c.forward) << c.stick.y;
        EXPECT_EQ(inputs.isBack, c.back) << c.stick.y;
        EXPECT_NEAR(inputs.targetPosition, c.length, 1e-6f);
    }
}

TEST_F(TouchInput, DisabledInputReadsAsRestUntilTheNextValueAfterReEnabling) {
    // No frame runs before the input is disabled, so this value is still pending when the manager
    // next updates.
    inputs.SetValue({0.5f, 0.9f});
    inputs.inputEnable = false;
    world.Frames(3);
    EXPECT_EQ(inputs.verticalValue, 0.0f);
    EXPECT_EQ(inputs.targetPosition, 0.0f);
    EXPECT_FALSE(inputs.isForward || inputs.isBack);
    inputs.inputEnable = true;
    world.Frames(1);
    EXPECT_EQ(inputs.targetPosition, 0.0f);  // the held stick was forgotten
    inputs.SetValue({0.0f, 0.9f});
    world.Frames(1);
    EXPECT_TRUE(inputs.isForward);
}

TEST_F(TouchInput, AMouseDragTurnsTheCameraThroughTheGestures) {
    // Also in the main menu.
    world.input->InjectPointerDown({600, 300}, engine::PointerKind::Mouse);
    world.Frames(1);
    // Pressing is enough to enter this state; the pointer has not moved yet.
    EXPECT_EQ(camera.mCameraState, CameraState::LookEnv);
    world.input->InjectPointerMove({640, 300}, engine::PointerKind::Mouse);
    // The main menu holds the scale at 0, while the value expected below counts a full frame of
    // 0.1 s, so time has to run before the move is handled.
    world.engine.time.SetTimeScale(1.0f);
    world.Frames(1);
    // 40 pixels times 0.1 s times 0.3 makes 1.2.
    EXPECT_NEAR(inputs.deltaXPosition, 40 * Flow::Dt * 0.3, 1e-4);
    world.input->InjectPointerUp({640, 300}, engine::PointerKind::Mouse);
    world.Frames(1);
    EXPECT_EQ(camera.mCameraState, CameraState::LookTarget);
    EXPECT_NEAR(inputs.deltaXPosition, 40 * Flow::Dt * 0.3, 1e-4);  // kept after the lift
}

// The HUD covers the screen with an input-blocking layer during the opening.
TEST(TouchInputOverUi, ATouchOnTheBlockingLayerDoesNotBreakTheOpening) {
    uitest::ScreenGuard screen;
    Flow world({[](engine::Engine& e) { e.AddSystem(std::make_unique<engine::ui::UISystem>(e)); }});
    engine::Node* canvas = uitest::MakeCanvas(world.engine, "HUD");
    uitest::MakeRect(world.engine, canvas, "RayCastBg", {0, 0}, {1, 1}, {0, 0}, {0, 0})
        ->AddComponent<engine::ui::Image>();
    world.flow->SetGameState(GameState::GameInit);
    world.Frames(3);
    world.input->InjectPointerDown({640, 360});
    world.Frames(1);
    // The same press in the open would switch to LookEnv; on the layer the opening keeps the
    // camera.
    EXPECT_EQ(world.camera->mCameraState, CameraState::GameStart);
    world.input->InjectPointerUp({640, 360});
    world.FramesUntil([&] { return world.flow->gameState() == GameState::Battle; });
    // Needed after the wait, because FramesUntil also returns when its frame limit runs out.
    EXPECT_EQ(world.flow->gameState(), GameState::Battle);

    // Where no control lies, a touch still turns the camera.
    canvas->SetActive(false);
    world.input->InjectPointerDown({640, 360});
    world.Frames(1);
    // Same spot as the first touch, so it was the layer and not the position that held the camera
    // back.
    EXPECT_EQ(world.camera->mCameraState, CameraState::LookEnv);
}

TEST_F(TouchInput, TheDeveloperKeyStartsAGameFromTheMainMenuOnly) {
    world.Find("GameManager")->AddComponent<DesktopPlay>();
    world.input->InjectKeyDown(DesktopPlay::StartGameKey);
    world.Frames(1);
    EXPECT_EQ(world.flow->gameState(), GameState::GameInit);
    // Released first, so that the later key down is a new press and not a key still held.
    world.input->InjectKeyUp(DesktopPlay::StartGameKey);
    world.FramesUntil([&] { return world.flow->gameState() == GameState::Battle; });
    world.input->InjectKeyDown(DesktopPlay::StartGameKey);
    world.Frames(1);
    // Had the key worked here too, the state would read GameInit again.
    EXPECT_EQ(world.flow->gameState(), GameState::Battle);
}

struct Stick : ::testing::Test {
    uitest::ScreenGuard screen;
    engine::Engine engine;
    JoyStickView* stick = nullptr;
    engine::ui::RectTransform* knob = nullptr;
    int begins = 0, ends = 0;
    // Starts outside the range of a unit vector, so a move event that never arrives cannot pass
    // for a real value.
    glm::vec2 moved{-9.0f};

    void SetUp() override {
        engine::ui::InstallUI(engine);
        engine::Node* canvas = uitest::MakeCanvas(engine);
        auto* base = uitest::MakeImage(engine, canvas, "Base", {0, 0}, {200, 200});
        // Half of 200 less half of 80 is 60, the distance at which the tests expect the knob to
        // stop: its edge then meets the edge of the base.
        auto* k = uitest::MakeImage(engine, &base->GetNode(), "Knob", {0, 0}, {80, 80});
        knob = k->GetNode().GetComponent<engine::ui::RectTransform>();
        stick = k->GetNode().AddComponent<JoyStickView>();
        stick->OnJoyStickTouchBegin.Subscribe([this](glm::vec2) { ++begins; });
        stick->OnJoyStickTouchMove.Subscribe([this](glm::vec2 v) { moved = v; });
        stick->OnJoyStickTouchEnd.Subscribe([this] { ++ends; });
        engine.RunFrame(1.0 / 60);
    }
    // A pointer at UI units from the screen's centre (UI y up, pixels y down).
    static engine::ui::PointerEventData At(glm::vec2 offset) {
        engine::ui::PointerEventData data;
        // Flips y around the centre of a 1280x720 screen: an offset of 30 up becomes pixel (640,
        // 330).
        data.position = glm::vec2(640, 360) + glm::vec2(offset.x, -offset.y);
        return data;
    }
};

TEST_F(Stick, TheKnobStopsAtItsRadiusAndReportsAUnitVector) {
    // 100 units out, beyond the 60 the knob can travel, so the knob stays at 60 and the axis is
    // capped at 1.
    auto far = At({100, 0});
    stick->OnPointerDown(far);
    EXPECT_EQ(begins, 1);
    EXPECT_VEC2_NEAR(knob->AnchoredPosition(), glm::vec2(60, 0));
    EXPECT_VEC2_NEAR(stick->TouchedAxis(), glm::vec2(1, 0));
    // Held at the rim it keeps reporting without drags.
    engine.RunFrame(1.0 / 60);
    EXPECT_VEC2_NEAR(moved, glm::vec2(1, 0));

    auto near = At({0, 30});
    stick->OnDrag(near);
    // Inside the radius the axis is proportional: 30 of 60 gives 0.5.
    EXPECT_VEC2_NEAR(stick->TouchedAxis(), glm::vec2(0, 0.5f));
    // No frame has run since the drag, so the drag itself raised this event.
    EXPECT_VEC2_NEAR(moved, glm::vec2(0, 0.5f));
    EXPECT_VEC2_NEAR(knob->AnchoredPosition(), glm::vec2(0, 30));

    // Released away from the centre, so the return to zero below comes from the release and not
    // from the pointer's position.
    stick->OnPointerUp(near);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(stick->isTouched);
    EXPECT_VEC2_NEAR(knob->AnchoredPosition(), glm::vec2(0, 0));
    EXPECT_VEC2_NEAR(stick->TouchedAxis(), glm::vec2(0, 0));
}

}  // namespace
}  // namespace gametest
