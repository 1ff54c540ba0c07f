// The UI reading the real input system: scripted pointers click buttons
// through the same path as fingers and the mouse, and the gesture facility
// learns which touches landed on the UI.
#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EasyJoystick.h"
#include "tests/engine/ui/UITestSupport.h"

namespace uitest {
namespace {

struct InputPathTest : ::testing::Test {
    ScreenGuard screen;
    Engine engine;
    UISystem* ui = nullptr;
    InputSystem* input = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    void SetUp() override {
        // UI first: its pointer events come before the gestures.
        ui = &engine.AddSystem(std::make_unique<UISystem>(engine));
        input = &engine.AddSystem(std::make_unique<InputSystem>(engine.time));
        input->SetWindowSize(Screen::Size());
        Node* canvas = MakeCanvas(engine);
        // The button covers x 540..740, y 310..410.
        Image* image = MakeImage(engine, canvas, "Attack_BTN", {0, 0}, {200, 100});
        button = image->GetNode().AddComponent<Button>();
        button->onClick.Subscribe([this] { ++clicks; });
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine.RunFrame(1.0 / 60.0);
    }
};

TEST_F(InputPathTest, ScriptedFingerAndMouseClicksReachTheButton) {
    const glm::vec2 centre = CenterOf(&button->GetNode());
    input->InjectPointerDown(centre, PointerKind::Finger);
    Frame();
    input->InjectPointerUp(centre, PointerKind::Finger);
    Frame();
    EXPECT_EQ(clicks, 1);

    input->InjectPointerDown(centre, PointerKind::Mouse);
    Frame();
    input->InjectPointerUp(centre, PointerKind::Mouse);
    Frame();
    EXPECT_EQ(clicks, 2);

    // Off the button: nothing.
    input->InjectPointerDown({100, 100}, PointerKind::Finger);
    Frame();
    input->InjectPointerUp({100, 100}, PointerKind::Finger);
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputPathTest, GesturesCanIgnoreTouchesThatLandOnTheUi) {
    Frame();  // the UI hooks itself into the input system
    input->gestures.settings.ignoreTouchesOverUi = true;
    input->InjectPointerDown({640, 360}, PointerKind::Finger);
    Frame();
    EXPECT_EQ(input->gestures.Current(), nullptr);
    input->InjectPointerUp({640, 360}, PointerKind::Finger);
    Frame(2);

    input->InjectPointerDown({100, 100}, PointerKind::Finger);
    Frame();
    ASSERT_NE(input->gestures.Current(), nullptr);
    EXPECT_EQ(input->gestures.Current()->type, GestureType::TouchStart);
}

TEST_F(InputPathTest, TwoFingersDriveTheJoystickAndAButtonAtOnce) {
    Node* canvas = button->GetNode().Parent();
    Image* base = MakeImage(engine, canvas, "EasyJoystick", {-400, -200}, {200, 200});
    MakeImage(engine, &base->GetNode(), "Knob", {0, 0}, {80, 80});
    auto* stick = base->GetNode().AddComponent<EasyJoystick>();
    glm::vec2 last(0.0f);
    stick->onMove.Subscribe([&](glm::vec2 v) { last = v; });
    Frame();

    input->InjectPointerDown({240 + 60, 560}, PointerKind::Finger, 1);
    Frame();
    input->InjectPointerDown({640, 360}, PointerKind::Finger, 2);
    Frame();
    input->InjectPointerUp({640, 360}, PointerKind::Finger, 2);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(last, glm::vec2(1.0f, 0.0f));
    EXPECT_TRUE(stick->IsTouched());
}

}  // namespace
}  // namespace uitest
