#include "AnimationTestSupport.h"
#include "engine/core/Transform.h"

namespace {

using animtest::AnimationTest;
using animtest::ExpectRotation;
using animtest::ExpectVec;

// A held pose (a non-looping clip past its end) writes the same values every frame; parts that
// other code moved meanwhile must still get the pose back.
TEST_F(AnimationTest, AHeldPoseIsWrittenBackOverPartsMovedByOthers) {
    Animate(walker, "Animations/Pose/SwayController");
    Frames(12, 0.25);
    ExpectVec(walker->transform.LocalPosition(), {4, 0, 2});
    walker->transform.SetLocalPosition({9, 9, 9});
    body->transform.SetLocalRotation(engine::QuatFromEuler({0, 90, 0}));
    tail->transform.SetLocalScale(glm::vec3(5));
    Frames(1, 0.25);
    ExpectVec(walker->transform.LocalPosition(), {4, 0, 2});
    ExpectRotation(body->transform.LocalRotation(), engine::QuatFromEuler({0, 10, 0}));
    ExpectVec(tail->transform.LocalScale(), glm::vec3(2));
}

}  // namespace
