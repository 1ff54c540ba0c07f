/*
 * Feeds fingers and mouse buttons to the input system, as SDL events or injected pointers, and
 * checks the gesture reported in each frame. A touch runs from TouchStart through TouchDown in
 * every held frame to one TouchUp, which also says whether it was a tap or a swipe. At most one
 * gesture is current per frame, so touches that begin and end within a frame are spread over the
 * following ones. Since asking for a gesture through the fixture's helpers runs a frame, the
 * number and order of those calls are part of each test.
 */
#include <optional>
#include <vector>

#include "engine/input/Input.h"
#include "tests/engine/input/InputTestSupport.h"

namespace inputtest {
namespace {

using engine::Gesture;
using engine::GestureEnding;
using engine::GestureType;
using engine::PointerKind;

class GestureTest : public InputTest {
protected:
    // Pixels map one to one onto fingers' fractions times 1000.
    void SetUp() override { input.SetWindowSize({1000, 1000}); }

    // Runs one frame, so two calls in a row see two different reports. The gesture is copied out,
    // which keeps it usable after later frames have changed the current one.
    std::optional<Gesture> FrameGesture() {
        Frame();
        const Gesture* g = input.gestures.Current();
        return g ? std::optional<Gesture>(*g) : std::nullopt;
    }
    std::optional<GestureType> FrameType() {
        auto g = FrameGesture();
        return g ? std::optional<GestureType>(g->type) : std::nullopt;
    }
    void ExpectGesture(const std::optional<Gesture>& g, GestureType type, glm::vec2 position,
                       glm::vec2 delta) {
        // A failed ASSERT leaves only this helper, not the test that called it. Callers that go on
        // to dereference the gesture therefore assert once more themselves.
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(g->type, type);
        EXPECT_NEAR(g->position.x, position.x, 1e-3f);
        EXPECT_NEAR(g->position.y, position.y, 1e-3f);
        EXPECT_NEAR(g->deltaPosition.x, delta.x, 1e-3f);
        EXPECT_NEAR(g->deltaPosition.y, delta.y, 1e-3f);
    }
};

// The same sequence by a finger and by the left mouse button.
TEST_F(GestureTest, StartThenHeldEveryFrameWithDeltasThenEnd) {
    struct Source {
        const char* name;
        // The first argument is the stage of the touch: 0 goes down, 1 moves, anything else lifts.
        std::function<void(Uint32, int, int)> send;
        int pointer;
    };
    const Source sources[] = {
        {"finger",
         [this](Uint32 t, int x, int y) {
             const Uint32 type = t == 0 ? SDL_FINGERDOWN : t == 1 ? SDL_FINGERMOTION : SDL_FINGERUP;
             // The expected pointer is 0 although the events carry finger id 42, so the number
             // reported is not SDL's id.
             Send(Finger(type, 42, x / 1000.0f, y / 1000.0f));
         },
         0},
        {"mouse",
         [this](Uint32 t, int x, int y) {
             if (t == 1)
                 Send(MouseMotion(x, y));
             else
                 Send(MouseButton(t == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y));
         },
         Gesture::MousePointer},
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(s.name);
        // Nothing may be left over from the source before, whose touch has ended by now.
        EXPECT_FALSE(FrameGesture().has_value());
        s.send(0, 100, 200);
        auto g = FrameGesture();
        ExpectGesture(g, GestureType::TouchStart, {100, 200}, {0, 0});
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(g->pointer, s.pointer);
        // Two moves in one frame are merged: the delta runs from the last reported (100, 200) to
        // (130, 190), which is (30, -10).
        s.send(1, 110, 195);
        s.send(1, 130, 190);
        ExpectGesture(FrameGesture(), GestureType::TouchDown, {130, 190}, {30, -10});
        // Reported while the finger rests, with no movement.
        ExpectGesture(FrameGesture(), GestureType::TouchDown, {130, 190}, {0, 0});
        s.send(1, 125, 190);
        ExpectGesture(FrameGesture(), GestureType::TouchDown, {125, 190}, {-5, 0});
        s.send(2, 125, 190);
        g = FrameGesture();
        ExpectGesture(g, GestureType::TouchUp, {125, 190}, {0, 0});
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(g->startPosition, glm::vec2(100, 200));
        // The start, three held frames and the end are five reports, so four frame steps lie
        // between the first and the last.
        EXPECT_NEAR(g->actionTime, 4 * FrameStep, 1e-4);
        EXPECT_FALSE(FrameGesture().has_value());
    }
}

TEST_F(GestureTest, TapAndSwipeAreTheEndingOfTheTouchUp) {
    struct Case {
        const char* name;
        int heldFrames;  // frames between going down and lifting
        float distance;  // straight move to the right, spread evenly
        GestureEnding expected;
    };
    // Defaults: tap up to 0.3 s and 20 px; swipe from 100 px at 500 px/s.
    const Case cases[] = {
        {"quick touch", 3, 5, GestureEnding::Tap},
        {"quick touch just inside the distance limit", 3, 19, GestureEnding::Tap},
        {"quick short drag", 3, 40, GestureEnding::None},
        {"held too long to tap", 30, 0, GestureEnding::None},
        {"fast long flick", 6, 300, GestureEnding::Swipe},
        {"slow long drag", 60, 300, GestureEnding::None},
        {"flick within one frame", 0, 200, GestureEnding::Swipe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input.InjectPointerDown({100, 500});
        // The first frame reports the start. The loop then covers all but the last share of the
        // way, which the lifting position adds: 300 px over 6 frames moves to 150, 200 and so on
        // up to 350, then lifts at 400.
        if (c.heldFrames > 0) Frame();
        for (int i = 1; i < c.heldFrames; ++i) {
            input.InjectPointerMove({100 + c.distance * i / c.heldFrames, 500});
            Frame();
        }
        input.InjectPointerUp({100 + c.distance, 500});
        std::optional<Gesture> g = FrameGesture();
        if (c.heldFrames == 0) g = FrameGesture();  // the start went out first
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(g->type, GestureType::TouchUp);
        // At 1/60 s a frame, the fast flick covers 300 px in 0.1 s, or 3000 px/s, while the slow
        // drag takes a second and stays at 300 px/s. The 40 px drag is quick enough for a swipe
        // but too short, and too long for a tap.
        EXPECT_EQ(g->ending, c.expected);
        EXPECT_EQ(g->IsTap(), c.expected == GestureEnding::Tap);
        EXPECT_EQ(g->IsSwipe(), c.expected == GestureEnding::Swipe);
        // The end is reported for one frame only, which also leaves a clean start for the next
        // case.
        EXPECT_FALSE(FrameGesture().has_value());
    }
}

TEST_F(GestureTest, TouchesWithinOneFrameAreReportedOneAfterAnother) {
    // All three events arrive before any frame has run. Each still gets a report of its own, in
    // the order of arrival, so a touch shorter than a frame is not lost.
    input.InjectPointerDown({10, 10});
    input.InjectPointerUp({10, 10});
    input.InjectPointerDown({50, 50}, PointerKind::Finger, 1);
    std::vector<std::optional<GestureType>> types;
    for (int i = 0; i < 3; ++i)
        types.push_back(FrameType());
    EXPECT_EQ(types, (std::vector<std::optional<GestureType>>{GestureType::TouchStart, GestureType::TouchUp,
                                                              GestureType::TouchStart}));
    // The last report stays current until another frame runs, so it can still be read here.
    ASSERT_NE(input.gestures.Current(), nullptr);
    EXPECT_EQ(input.gestures.Current()->position, glm::vec2(50, 50));
}

TEST_F(GestureTest, OnlyTheFirstFingerIsFollowed) {
    input.InjectPointerDown({10, 10}, PointerKind::Finger, 1);
    FrameGesture();
    input.InjectPointerDown({500, 500}, PointerKind::Finger, 2);
    input.InjectPointerMove({520, 500}, PointerKind::Finger, 2);
    auto g = FrameGesture();
    // The second finger's press and 20 px move must show up neither in the position nor in the
    // delta of the first.
    ExpectGesture(g, GestureType::TouchDown, {10, 10}, {0, 0});
    input.InjectPointerUp({10, 10}, PointerKind::Finger, 1);
    EXPECT_EQ(FrameType(), GestureType::TouchUp);
    // The second finger went down while the first was held: it stays unreported.
    input.InjectPointerMove({540, 500}, PointerKind::Finger, 2);
    EXPECT_FALSE(FrameGesture().has_value());
    input.InjectPointerUp({540, 500}, PointerKind::Finger, 2);
    EXPECT_FALSE(FrameGesture().has_value());
}

TEST_F(GestureTest, TouchesStartingOverTheUiAreIgnoredOnlyWhenTheSettingIsOn) {
    std::vector<glm::vec2> asked;
    // Records each point it is asked about, so the test can tell when the query runs and not just
    // what it answers.
    input.gestures.SetPointerOverUiQuery([&asked](glm::vec2 p) {
        asked.push_back(p);
        return p.x < 200.0f;  // the joystick's corner
    });

    // Off (the default): a touch on the joystick is a screen touch.
    input.InjectPointerDown({100, 800});
    EXPECT_EQ(FrameType(), GestureType::TouchStart);
    input.InjectPointerUp({100, 800});
    EXPECT_EQ(FrameType(), GestureType::TouchUp);
    // With the setting off the query is not even called, though the touch lies in the area it
    // would report as UI.
    EXPECT_TRUE(asked.empty());

    input.gestures.settings.ignoreTouchesOverUi = true;
    input.InjectPointerDown({100, 800}, PointerKind::Finger, 1);
    EXPECT_FALSE(FrameGesture().has_value());
    input.InjectPointerMove({600, 800}, PointerKind::Finger, 1);  // dragging off the control changes nothing
    EXPECT_FALSE(FrameGesture().has_value());
    // It does not count as the first finger: a second one on the scene is followed.
    input.InjectPointerDown({700, 300}, PointerKind::Finger, 2);
    ExpectGesture(FrameGesture(), GestureType::TouchStart, {700, 300}, {0, 0});
    EXPECT_EQ(input.TouchCount(), 2);  // the UI finger is still a touch; only the gestures skip it
    input.InjectPointerUp({600, 800}, PointerKind::Finger, 1);
    // Lifting the ignored finger must not end the touch that is being followed.
    EXPECT_EQ(FrameType(), GestureType::TouchDown);
    // The question is put once per touch, at the point where it goes down. The move to (600, 800)
    // and the lifting there asked nothing, which is why dragging off the control does not bring
    // the touch back.
    EXPECT_EQ(asked, (std::vector<glm::vec2>{{100, 800}, {700, 300}}));
}

TEST_F(GestureTest, ComponentsSeeTheGestureInTheirFrameTick) {
    Probe& probe = AddProbe();
    std::vector<std::optional<GestureType>> seen;
    // Runs inside the component's update, so it shows what game code sees through the static
    // accessor during the frame, not what is left after it.
    probe.onUpdate = [&] {
        const Gesture* g = engine::Input::CurrentGesture();
        seen.push_back(g ? std::optional<GestureType>(g->type) : std::nullopt);
    };
    std::vector<GestureType> raised;
    // The event is compared with polling: it is raised once per report and stays silent in a frame
    // without a gesture, where the probe records an empty entry.
    input.gestures.gestureReported.Subscribe([&raised](const Gesture& g) { raised.push_back(g.type); });
    input.InjectPointerDown({300, 300}, PointerKind::Mouse);
    // The first of these frames reports the start and the second the held touch. After the
    // lifting, the first reports the end and the second nothing.
    Frame(2);
    input.InjectPointerUp({300, 300}, PointerKind::Mouse);
    Frame(2);
    EXPECT_EQ(seen, (std::vector<std::optional<GestureType>>{GestureType::TouchStart, GestureType::TouchDown,
                                                             GestureType::TouchUp, std::nullopt}));
    EXPECT_EQ(raised, (std::vector<GestureType>{GestureType::TouchStart, GestureType::TouchDown,
                                                GestureType::TouchUp}));
}

}  // namespace
}  // namespace inputtest
