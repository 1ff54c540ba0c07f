/*
 * Runs rotation, position and scale tweens on nodes and checks the nodes partway and at the end.
 * The tests create nodes in the fixture's world, start tweens through the shortcuts and advance
 * time in fixed steps with Run. Halfway checks matter most for rotations, because different paths
 * can end in the same orientation. The last tests cover what happens to tweens and sequences when
 * a node is destroyed or its tweens are killed.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace tweentest {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::QuatFromEuler;
using engine::RotateMode;
using engine::Space;
using engine::Tweens;

// Same orientation: q and -q are one rotation.
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and its
    // absolute value treats q and -q alike.
    const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // The limit allows a difference of about half a degree.
    if (d > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ, |dot| = " << d;
}

TEST_F(TweenTest, RotateByAFullTurnPassesHalfwayAndEndsOnTheStart) {
    engine::Node& n = MakeNode();
    const glm::quat start = QuatFromEuler({10, 20, 0});
    n.transform.SetLocalRotation(start);
    // Start and end are the same orientation, so a tween between two quaternions would not move at
    // all; the checks at 90 and 180 degrees show that the angle itself is tweened.
    Tweens::RotateBy(n, {0, 0, 360}, 1.0f, Space::Self).SetEase(Ease::Linear);
    Run(0.25);
    EXPECT_TRUE(SameRotation(n.transform.LocalRotation(), start * QuatFromEuler({0, 0, 90})));
    Run(0.25);
    EXPECT_TRUE(SameRotation(n.transform.LocalRotation(), start * QuatFromEuler({0, 0, 180})));
    Run(0.25, 2);
    const glm::quat end = n.transform.LocalRotation();
    // Compared exactly and with sign: a full turn must put back the starting value itself, not one
    // with accumulated rounding.
    EXPECT_EQ(end.x, start.x);
    EXPECT_EQ(end.y, start.y);
    EXPECT_EQ(end.z, start.z);
    EXPECT_EQ(end.w, start.w);
}

TEST_F(TweenTest, RotateByWorldAxesTurnsManyTimesAndRestartLoopsKeepTurning) {
    engine::Node& parent = MakeNode("parent");
    // The turned parent makes the world's z axis differ from the wheel's own, so a turn about the
    // wrong axis would show.
    parent.transform.SetLocalRotation(QuatFromEuler({0, 90, 0}));
    engine::Node& wheel = *engine.world.CreateNode("wheel", &parent);
    // Like a prize wheel: more than four turns backwards, coming to rest at 90 degrees.
    Tweens::RotateBy(wheel, {0, 0, -(4 * 360 + 270)}, 1.0f, Space::World).SetEase(Ease::InOutCubic);
    engine::Node& spinner = MakeNode("spinner");
    Tweens::RotateBy(spinner, {0, 0, 360}, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    // After 2.5 seconds the wheel has long finished: -1710 degrees plus five full turns is 90. The
    // spinner is halfway through its third turn, at 180.
    Run(0.25, 10);
    EXPECT_TRUE(
        SameRotation(wheel.transform.Rotation(), QuatFromEuler({0, 0, 90}) * QuatFromEuler({0, 90, 0})));
    EXPECT_TRUE(SameRotation(spinner.transform.LocalRotation(), QuatFromEuler({0, 0, 180})));
}

TEST_F(TweenTest, ARockingRotateByYoyoStaysBetweenItsRestAndItsAmount) {
    struct Case {
        float rest;
        double dt;
    };
    // A picture drawn turned over rests at 180; frames of one and of several per step.
    for (const Case c :
         {Case{0.0f, 1.0 / 60}, Case{180.0f, 1.0 / 60}, Case{-90.0f, 1.0 / 30}, Case{180.0f, 0.1}}) {
        SCOPED_TRACE(std::to_string(c.rest) + " every " + std::to_string(c.dt));
        engine::Node& n = MakeNode();
        n.transform.SetLocalEulerAngles({0, 0, c.rest});
        // The node grows from nothing while the sequence starts, so the rocking begins only after
        // the first 0.3 seconds.
        n.transform.SetLocalScale(glm::vec3(0.0f));
        engine::Sequence rock =
            Tweens::NewSequence()
                .Append(Tweens::Scale(n, 1.0f, 0.3f).SetEase(Ease::InOutBack))
                .Append(
                    Tweens::RotateBy(n, {0, 0, 20}, 0.3f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo));
        // Both start outside the -180 to 180 range of the samples, so the first sample replaces
        // them.
        float lowest = 360.0f, highest = -360.0f;
        // Two seconds leave 1.7 for rocking, more than five swings of 0.3, so both turning points
        // are passed repeatedly.
        for (double t = 0.0; t < 2.0; t += c.dt) {
            Run(c.dt);
            // Brings the offset into -180 to 180, so the jump of the Euler angle at 180 does not
            // matter: resting at 180 and reading -170 gives -350, which becomes 10.
            const float off = std::remainder(n.transform.LocalEulerAngles().z - c.rest, 360.0f);
            lowest = std::min(lowest, off);
            highest = std::max(highest, off);
        }
        EXPECT_NEAR(lowest, 0.0f, 0.01f);
        // The peak can be met this closely because 0.3 seconds is a whole number of frames in
        // every case: 18, 9 or 3.
        EXPECT_NEAR(highest, 20.0f, 0.01f);
        // The rocking loops without end and would otherwise keep running during the next case.
        rock.Kill();
    }
}

TEST_F(TweenTest, RotateToGoesTheShortestWayOrTheWayItIsWritten) {
    struct Case {
        RotateMode mode;
        float halfwayZ;
    };
    // From 0 to 350 the shortest way is 10 degrees backwards, so halfway is -5; as written it is
    // 350 forwards, with 175 halfway.
    for (const Case c : {Case{RotateMode::Shortest, -5.0f}, Case{RotateMode::Full, 175.0f}}) {
        SCOPED_TRACE(c.halfwayZ);
        engine::Node& n = MakeNode();
        Tweens::LocalRotate(n, {0, 0, 350}, 1.0f, c.mode).SetEase(Ease::Linear);
        Run(0.25, 2);
        EXPECT_TRUE(SameRotation(n.transform.LocalRotation(), QuatFromEuler({0, 0, c.halfwayZ})));
        Run(0.25, 2);
        EXPECT_TRUE(SameRotation(n.transform.LocalRotation(), QuatFromEuler({0, 0, 350})));
    }
}

TEST_F(TweenTest, PositionAndScaleShortcuts) {
    engine::Node& parent = MakeNode("parent");
    parent.transform.SetLocalPosition({100, 0, 0});
    parent.transform.SetLocalScale(glm::vec3(2.0f));
    engine::Node& n = *engine.world.CreateNode("child", &parent);
    engine::Node& frame = MakeNode("frame");
    // The target is a world position. With the parent at x 100 and scaled by 2, the local x has to
    // end at (110 - 100) / 2 = 5.
    Tweens::Move(n, {110, 4, 0}, 0.5f);
    Tweens::LocalMoveY(frame, -1100.0f, 0.5f).SetEase(Ease::OutQuint);
    Tweens::Scale(frame, 0.0f, 0.5f).From(1.0f).SetEase(Ease::Linear);
    Run(0.25);
    EXPECT_EQ(frame.transform.LocalScale(), glm::vec3(0.5f));
    // Moves x and z by hand in the middle of the tween; they must survive to the end, so the tween
    // may write nothing but y.
    frame.transform.SetLocalPosition({7, frame.transform.LocalPosition().y, 3});
    Run(0.25);
    const glm::vec3 world = n.transform.Position();
    EXPECT_NEAR(world.x, 110.0f, 1e-4f);
    EXPECT_NEAR(world.y, 4.0f, 1e-4f);
    EXPECT_NEAR(n.transform.LocalPosition().x, 5.0f, 1e-4f);
    EXPECT_EQ(frame.transform.LocalPosition(), glm::vec3(7, -1100, 3)) << "only y is tweened";
    EXPECT_EQ(frame.transform.LocalScale(), glm::vec3(0.0f));
}

TEST_F(TweenTest, AGoneTargetStopsItsTweenAndSequenceSilently) {
    engine::Node& a = MakeNode("a");
    engine::Node& b = MakeNode("b");
    engine::Node& keep = MakeNode("keep");
    int calls = 0;
    float fade = 0.0f;
    // Updates and completion share one counter, so a single comparison later shows that neither
    // was called again.
    engine::Tween ta =
        Tweens::LocalMove(a, {1, 0, 0}, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    // A hide-like sequence: a fade of b's value, then its completion would touch b.
    engine::Sequence sb = Tweens::NewSequence()
                              .Append(Tweens::Scale(b, 0.0f, 1.0f))
                              .Join(Tweens::To<float>(
                                  &b, [&] { return fade; }, [&](const float& v) { fade = v; }, 1.0f, 1.0f))
                              .OnComplete([&] { ++calls; });
    // A control tween on a node that stays alive: stopping the others must not disturb it.
    engine::Tween tk = Tweens::LocalMove(keep, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Run(0.25);
    const int callsBefore = calls;
    const float fadeBefore = fade;
    // The two ways of destroying differ in time: a is gone at once, while b still exists during
    // the next step.
    engine.world.DestroyImmediate(&a);
    engine.world.Destroy(&b);  // gone at the end of the frame
    Run(0.25);
    EXPECT_FALSE(ta.IsActive());
    Run(0.25, 4);
    EXPECT_FALSE(sb.IsActive());
    // A tween that loses its target ends without its completion callback, which could otherwise
    // touch the node that is gone.
    EXPECT_EQ(calls, callsBefore);
    EXPECT_GT(fade, fadeBefore) << "b lived through the frame of its Destroy";
    // The fade stopped partway: its sequence ended together with b and did not run on to the final
    // value.
    EXPECT_LT(fade, 1.0f);
    EXPECT_FALSE(tk.IsActive()) << "unrelated tween completed";
    EXPECT_EQ(keep.transform.LocalPosition(), glm::vec3(1, 0, 0));
}

TEST_F(TweenTest, KillByTargetFindsTweensNestedInSequences) {
    engine::Node& a = MakeNode("a");
    engine::Node& b = MakeNode("b");
    engine::Sequence s = Tweens::NewSequence().Append(Tweens::Scale(a, 2.0f, 1.0f));
    engine::Tween tb = Tweens::Scale(b, 2.0f, 1.0f);
    // This tween animates a bare number and has no node as its target; the link alone ties it to
    // a.
    engine::Tween link = Tweens::Float(0.0f, 1.0f, 1.0f, nullptr).SetLink(&a);
    // The two are the sequence, found through the scale tween nested in it, and the linked tween.
    // The nested tween is not counted separately.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(link.IsActive());
    EXPECT_TRUE(tb.IsActive());
}

}  // namespace
}  // namespace tweentest
