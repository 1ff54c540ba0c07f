#include "AnimationTestSupport.h"

namespace {

using animtest::AnimationTest;
using Journal = std::vector<std::string>;

TEST_F(AnimationTest, LoopingClipFiresEachEventOncePerPassIncludingTheOneAtItsEnd) {
    Journal seen;
    Listen(walker, seen);
    Animate(walker, "Animations/Pose/CycleController");
    Frames(4, 0.25);  // exactly one pass: the next begins as it ends
    // The clip lasts 1 s, so the fourth frame lands on 1.0 s, which is both the end of the first
    // pass and the start of the second. Both events fire there, the end first.
    EXPECT_EQ(seen, (Journal{"start", "a", "b", "end", "start"}));
    Frames(2, 0.25);
    EXPECT_EQ(seen, (Journal{"start", "a", "b", "end", "start", "a"}));
    seen.clear();
    BigFrame(2.0f);  // 1.5 -> 3.5: several passes in one frame come in order
    EXPECT_EQ(seen, (Journal{"b", "end", "start", "a", "b", "end", "start", "a"}));
}

TEST_F(AnimationTest, NonLoopingClipFiresItsEndEventOnce) {
    struct Row {
        const char* name;
        int frames;
        double dt;
    };
    const Row table[] = {
        {"to the end exactly", 8, 0.25}, {"in small steps past it", 40, 1.0 / 60}, {"in one step", 1, 0.25}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        engine::Node* n = engine.world.CreateNode(row.name);
        Journal seen;
        Listen(n, seen);
        Animate(n, "Animations/Pose/SwayController");
        // A frame count of 1 selects the single-step case: 5 s carries the 2 s clip from its start
        // to well past its end within one frame.
        if (row.frames == 1) {
            BigFrame(5.0f);
        } else {
            Frames(row.frames, row.dt);
            BigFrame(3.0f);
        }
        // The clip now holds its last pose; 2.5 s more would bring a second "swayEnd" if the end
        // were passed again.
        Frames(10, 0.25);
        EXPECT_EQ(seen, (Journal{"swayEnd"}));
        // The node must go before this pass of the loop ends, because its receiver holds a pointer
        // to the local journal and later rows run more frames.
        engine.world.DestroyImmediate(n);
    }
}

// The return-to-idle events a character adds to its attack clip at run time.
struct AttackEvents : AnimationTest {
    // The base fixture is complete before this initialiser runs, so the walker exists and the
    // animation system is installed.
    engine::Animator* a = Animate(walker, "Animations/Walker/Controller");
    Journal seen;
    animtest::EventLog* log = Listen(walker, seen);

    // Places events relative to the clip's end. With a length of 1.5 s they fall at 1.0, 1.2, 1.4
    // and 1.5 s, and the clip's own "Bite" at 1.3 s belongs between the second and the third.
    void AddEndEvents() {
        for (const auto& clip : a->Clips()) {
            if (clip.name != "Attack") continue;
            // Added out of order on purpose.
            a->AddEvent(clip.name, clip.length, "end");
            a->AddEvent(clip.name, clip.length - 0.5f, "minus0.5");
            a->AddEvent(clip.name, clip.length - 0.1f, "minus0.1");
            a->AddEvent(clip.name, clip.length - 0.3f, "minus0.3");
        }
    }
};

TEST_F(AttackEvents, ClipsListEachClipOnceWithItsLength) {
    std::vector<std::pair<std::string, float>> clips;
    // No frame has run yet: the clips can be listed as soon as the controller is named. The
    // comparison below also fixes their order.
    for (const auto& c : a->Clips())
        clips.emplace_back(c.name, c.length);
    // Flinch and Death share one clip.
    EXPECT_EQ(clips, (std::vector<std::pair<std::string, float>>{{"Run", 0.5f},
                                                                 {"Walk", 1.0f},
                                                                 {"Idle", 1.0f},
                                                                 {"Attack", 1.5f},
                                                                 {"Jump", 1.0f},
                                                                 {"Death", 1.0f}}));
}

TEST_F(AttackEvents, AddedEventsFireInTimeOrderAmongTheClipsOwnEvenInOneLargeStep) {
    AddEndEvents();
    a->SetTrigger("Attack");
    // This short frame takes the trigger and enters Attack at time 0, so the next step covers the
    // whole clip, its end event and the exit to Idle.
    Frames(1, 0.01);
    ASSERT_EQ(a->CurrentStateName(), "Attack");
    BigFrame(2.0f);
    EXPECT_EQ(seen, (Journal{"minus0.5", "minus0.3", "Bite", "minus0.1", "end"}));
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(AttackEvents, AddedEventsBelongToTheirAnimatorOnly) {
    AddEndEvents();
    engine::Node* other = engine.world.CreateNode("Other");
    engine.world.CreateNode("Body", other);
    Journal otherSeen;
    Listen(other, otherSeen);
    // Both animators use the same controller, so events added to clip data they share would show
    // up in the second journal too.
    auto* b = Animate(other, "Animations/Walker/Controller");
    a->SetTrigger("Attack");
    b->SetTrigger("Attack");
    Frames(1, 0.01);
    Frames(7, 0.25);
    EXPECT_EQ(seen, (Journal{"minus0.5", "minus0.3", "Bite", "minus0.1", "end"}));
    EXPECT_EQ(otherSeen, (Journal{"Bite"}));
}

TEST_F(AttackEvents, AddingToAnUnknownClipIsLoggedAndIgnored) {
    animtest::LogCapture capture;
    EXPECT_FALSE(a->AddEvent("Roar", 0.5f, "PlayerIdle"));
    EXPECT_TRUE(capture.Contains("\"Roar\""));
}

// Relies on a frame firing its events before it chooses a transition. Attack stands at 0.75 s
// after the three frames; the next reaches 1.0 s, the handler sets the trigger, and that same
// frame takes it.
TEST_F(AttackEvents, HandlerCanTriggerATransitionInTheSameFrame) {
    a->AddEvent("Attack", 1.0f, "PlayerIdle");
    log->onEvent = [&](std::string_view h) {
        if (h == "PlayerIdle") a->SetTrigger("Idle");
    };
    a->SetTrigger("Attack");
    Frames(1, 0.01);
    Frames(3, 0.25);
    EXPECT_EQ(a->CurrentStateName(), "Attack");
    Frames(1, 0.25);  // passes 1.0 s: the handler asks for idle before the clip ends
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_EQ(seen, (Journal{"PlayerIdle"}));
}

TEST_F(AnimationTest, HandlersMayDisableTheAnimatorOrDestroyItsNodeMidFrame) {
    Journal seen;
    auto* log = Listen(walker, seen);
    auto* a = Animate(walker, "Animations/Pose/CycleController");
    log->onEvent = [&](std::string_view h) {
        if (h == "b") a->SetEnabled(false);
    };
    // Two passes fit into this step, so "end" and a second round of events were still due when "b"
    // switched the animator off.
    BigFrame(2.0f);
    EXPECT_EQ(seen, (Journal{"start", "a", "b"}));  // the rest of that frame's events are dropped
    EXPECT_FALSE(a->Enabled());

    engine::Node* doomed = engine.world.CreateNode("Doomed");
    Journal doomedSeen;
    auto* doomedLog = Listen(doomed, doomedSeen);
    Animate(doomed, "Animations/Pose/CycleController");
    // The node is destroyed on its first event, so a second entry in the journal would mean that
    // delivery went on after the destruction.
    doomedLog->onEvent = [&](std::string_view) { engine.world.DestroyImmediate(doomed); };
    BigFrame(2.0f);
    EXPECT_EQ(doomedSeen, (Journal{"start"}));
}

TEST_F(AnimationTest, EventsReachEveryActiveReceiverAndUnhandledOnesAreLoggedOnce) {
    Journal first, second, disabled;
    Listen(walker, first);
    Listen(walker, second);
    Listen(walker, disabled)->SetEnabled(false);
    Animate(walker, "Animations/Pose/CycleController");
    Frames(2, 0.25);
    EXPECT_EQ(first, (Journal{"start", "a"}));
    EXPECT_EQ(second, (Journal{"start", "a"}));
    EXPECT_TRUE(disabled.empty());

    animtest::LogCapture capture;
    engine::Node* deaf = engine.world.CreateNode("Deaf");
    Animate(deaf, "Animations/Pose/CycleController");
    // Two passes go by and "a" comes up twice with no receiver on the node, yet one log line is
    // expected.
    Frames(8, 0.25);
    int lines = 0;
    for (const auto& l : capture.lines)
        lines += l.text.find("\"a\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// A late event of the state being left (a return to idle) would undo what the current one was
// entered for: during a cross-fade only the state faded in fires.
TEST_F(AnimationTest, OnlyTheStateBeingFadedInFiresEventsDuringACrossFade) {
    Journal seen;
    Listen(walker, seen);
    auto* a = Animate(walker, "Animations/Walker/Controller");
    a->AddEvent("Jump", 0.25f, "jumpEvent");
    a->SetTrigger("Jump");
    Frames(1, 0.125);  // Idle at 0.125 s starts a 0.5 s fade: it plays on to 0.625 s
    ASSERT_TRUE(a->IsInTransition());
    // Idle passes its event at 0.5 s inside the fade, Jump its own at 0.25 s.
    Frames(4, 0.125);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_EQ(seen, (Journal{"jumpEvent"}));

    // The same in one step past the fade's end.
    seen.clear();
    a->SetTrigger("Idle");
    Frames(1, 0.125);
    a->SetTrigger("Jump");
    Frames(1, 0.125);
    ASSERT_TRUE(a->IsInTransition());
    BigFrame(1.5f);
    EXPECT_EQ(seen, (Journal{"jumpEvent"}));
}

}  // namespace
