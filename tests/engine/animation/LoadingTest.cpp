/*
 * Checks that broken or partly fitting animation data is logged and leaves the animator usable.
 * LogCapture objects are created before Animate so that messages from loading are caught, and
 * frames then show what still plays.
 */
#include "AnimationTestSupport.h"

namespace {

using animtest::AnimationTest;

TEST_F(AnimationTest, MissingOrMalformedControllerIsLoggedAndTheAnimatorDoesNothing) {
    const char* table[] = {"Animations/Nowhere/Controller", "Animations/Broken/Malformed", ""};
    for (const char* path : table) {
        SCOPED_TRACE(path);
        animtest::LogCapture capture;
        engine::Node* n = engine.world.CreateNode("Empty");
        n->transform.SetLocalPosition({1, 2, 3});
        auto* a = Animate(n, path);
        // Without a controller these calls must do nothing: no parameter is stored, no event is
        // added and the node keeps its position.
        a->SetTrigger("Attack");
        a->SetFloat("Forwad", 1.0f);
        EXPECT_FALSE(a->AddEvent("Attack", 1.0f, "PlayerIdle"));
        Frames(3, 0.25);
        EXPECT_FALSE(a->HasController());
        EXPECT_EQ(a->CurrentStateName(), "");
        EXPECT_TRUE(a->Clips().empty());
        EXPECT_FLOAT_EQ(a->GetFloat("Forwad"), 0.0f);
        EXPECT_EQ(n->transform.LocalPosition(), glm::vec3(1, 2, 3));
        // The empty path has no name to look for in the log, so its row expects a general message
        // instead.
        EXPECT_TRUE(capture.Contains(*path ? path : "no controller"));
        engine.world.DestroyImmediate(n);
    }
}

TEST_F(AnimationTest, StateWithAMissingClipIsLoggedAndPlaysNothingForAPass) {
    animtest::LogCapture capture;
    auto* a = Animate(walker, "Animations/Broken/MissingClip");
    EXPECT_EQ(a->CurrentStateName(), "Hollow");
    EXPECT_TRUE(capture.Contains("Animations/Broken/Gone"));
    // At 0.75 s the pass of the clipless state is still running; the fourth frame brings it to 1.0
    // s and the exit to After is taken.
    Frames(3, 0.25);
    EXPECT_EQ(a->CurrentStateName(), "Hollow");
    Frames(1, 0.25);
    EXPECT_EQ(a->CurrentStateName(), "After");
}

TEST_F(AnimationTest, ControllerAppliesToTheNodesThatExistAndLogsTheOthers) {
    animtest::LogCapture capture;
    engine::Node* bare = engine.world.CreateNode("Bare");  // no Body, no Tail
    auto* a = Animate(bare, "Animations/Pose/SwayController");
    Frames(4, 0.25);
    // The walker's own track still plays, two units a second for 1 s, although the child paths
    // find no node.
    EXPECT_NEAR(bare->transform.LocalPosition().x, 2.0f, 1e-5f);
    EXPECT_TRUE(capture.Contains("\"Body/Tail\""));
    EXPECT_EQ(a->CurrentStateName(), "Sway");
}

}  // namespace
