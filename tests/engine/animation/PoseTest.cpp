#include <cmath>

#include "AnimationTestSupport.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"

namespace {

using animtest::AnimationTest;
using animtest::ExpectRotation;
using animtest::ExpectVec;

struct PoseAt {
    int frames;  // of 0.25 s, counted from the start
    glm::vec3 position;
    float bodyYaw;
    float tailScale;
};

TEST_F(AnimationTest, KeyframesInterpolatePositionsAndRotationsAsQuaternionsAndStepsHold) {
    Animate(walker, "Animations/Pose/SwayController");
    // Yaw keys are 350 and 10 degrees: the short way passes through 0, not 180.
    const PoseAt table[] = {
        {2, {1, 0, 0.5f}, 355.0f, 1.0f},
        {4, {2, 0, 1.0f}, 0.0f, 2.0f},  // the step key at 1 s is taken at 1 s
        {6, {3, 0, 1.5f}, 5.0f, 2.0f},
        {12, {4, 0, 2.0f}, 10.0f, 2.0f},  // past the end of a non-looping clip: its last pose
    };
    int done = 0;
    for (const PoseAt& row : table) {
        Frames(row.frames - done, 0.25);
        done = row.frames;
        SCOPED_TRACE("after " + std::to_string(row.frames) + " frames");
        ExpectVec(walker->transform.LocalPosition(), row.position);
        ExpectRotation(body->transform.LocalRotation(), engine::QuatFromEuler({0, row.bodyYaw, 0}));
        ExpectVec(tail->transform.LocalScale(), glm::vec3(row.tailScale));
    }
}

TEST_F(AnimationTest, LoopingClipWrapsAroundAndCountsPasses) {
    auto* a = Animate(walker, "Animations/Pose/CycleController");
    Frames(5, 0.25);
    EXPECT_NEAR(walker->transform.LocalPosition().x, 0.25f, 1e-5f);
    EXPECT_NEAR(a->NormalizedTime(), 1.25f, 1e-6f);
    BigFrame(2.5f);
    EXPECT_NEAR(walker->transform.LocalPosition().x, 0.75f, 1e-5f);
    EXPECT_NEAR(a->NormalizedTime(), 3.75f, 1e-6f);
}

TEST_F(AnimationTest, BlendStateWeighsItsClipsByTheFloat) {
    auto* a = Animate(walker, "Animations/Walker/Controller");
    struct Row {
        float forwad;
        float bodyX;
    };
    // Walk (x 1) sits at threshold 1, Run (x 3) at 2; outside them the nearest clip plays alone.
    const Row table[] = {{0.5f, 1.0f}, {1.0f, 1.0f}, {1.25f, 1.5f}, {1.5f, 2.0f}, {2.0f, 3.0f}, {7.0f, 3.0f}};
    for (const Row& row : table) {
        a->SetFloat("Forwad", row.forwad);
        Frames(1, 0.1);
        SCOPED_TRACE("Forwad " + std::to_string(row.forwad));
        EXPECT_EQ(a->CurrentStateName(), "Move");
        EXPECT_NEAR(body->transform.LocalPosition().x, row.bodyX, 1e-5f);
    }
    a->SetFloat("Forwad", 0.0f);
    Frames(1, 0.1);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(AnimationTest, BlendStatePassLastsTheWeightedMeanOfItsClips) {
    auto* a = Animate(walker, "Animations/Walker/Controller");
    a->SetFloat("Forwad", 1.5f);  // half Walk (1 s), half Run (0.5 s): a pass of 0.75 s
    Frames(1, 0.01);
    ASSERT_EQ(a->CurrentStateName(), "Move");
    Frames(3, 0.125);
    EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-5f);
}

TEST_F(AnimationTest, CrossFadeMovesWeightLinearlyAndBlendsWithTheRestPose) {
    auto* a = Animate(walker, "Animations/Walker/Controller");
    a->SetTrigger("Jump");  // Idle -> Jump, 0.5 s fade
    Frames(1, 0.125);
    ASSERT_EQ(a->CurrentStateName(), "Jump");
    ASSERT_TRUE(a->IsInTransition());
    for (float weight : {0.25f, 0.5f, 0.75f}) {
        Frames(1, 0.125);
        SCOPED_TRACE("weight " + std::to_string(weight));
        EXPECT_TRUE(a->IsInTransition());
        EXPECT_NEAR(a->TransitionWeight(), weight, 1e-5f);
        // Jump holds the body at x 2; Idle leaves x at 0.
        EXPECT_NEAR(body->transform.LocalPosition().x, 2.0f * weight, 1e-5f);
        // Only Jump scales the body (3): the rest of the weight goes to the rest scale 1.
        ExpectVec(body->transform.LocalScale(), glm::vec3(1.0f + 2.0f * weight));
    }
    Frames(1, 0.125);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_FLOAT_EQ(a->TransitionWeight(), 1.0f);
    ExpectVec(body->transform.LocalPosition(), {2, 0, 0});
    ExpectVec(body->transform.LocalScale(), glm::vec3(3.0f));
}

TEST_F(AnimationTest, LeavingAnAnimatedPropertyReturnsItToItsRestValue) {
    body->transform.SetLocalScale(glm::vec3(0.5f));
    body->transform.SetLocalPosition({0, 0, -4});
    auto* a = Animate(walker, "Animations/Walker/Controller");
    a->SetTrigger("Death");
    Frames(1, 0.1);
    ExpectRotation(body->transform.LocalRotation(), engine::QuatFromEuler({90, 0, 0}));
    // Death animates only the rotation; the position Idle and Jump animate stays at its rest value.
    ExpectVec(body->transform.LocalPosition(), {0, 0, -4});
    ExpectVec(body->transform.LocalScale(), glm::vec3(0.5f));
}

TEST_F(AnimationTest, TemplateSettingsChooseControllerAndSpeed) {
    auto tmpl = engine.resources.LoadTemplate("Prefab/Cycler");
    ASSERT_TRUE(tmpl);
    engine::Node* cycler = engine::Instantiate(*tmpl);
    auto* a = cycler->GetComponent<engine::Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->speed, 2.0f);
    Frames(1, 0.2);
    EXPECT_NEAR(cycler->transform.LocalPosition().x, 0.4f, 1e-5f);
}

}  // namespace
