// An animator that culls plays on out of view but leaves its nodes alone,
// and takes the pose of the moment the frame it comes back into view.
#include <algorithm>
#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace {

using animtest::AnimationTest;

struct Culling : AnimationTest {
    engine::Node* eye = engine.world.CreateNode("Eye");
    engine::Camera* camera = nullptr;

    Culling() {
        body->AddComponent<engine::MeshRenderer>();  // a unit cube at the walker
        eye->transform.SetPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
    }
    void LookAtWalker() { eye->transform.SetRotation(glm::quat(1, 0, 0, 0)); }
    void LookAway() { eye->transform.SetRotation(engine::QuatFromEuler({0, 180, 0})); }
};

struct CullCase {
    const char* name;
    engine::AnimatorCullingMode mode;
    bool camera;        // a camera exists
    bool seesTheLayer;  // its culling mask takes in the walker's meshes
    bool posedAway;     // the pose is written while the camera looks away
};

class CullingModes : public Culling, public ::testing::WithParamInterface<CullCase> {};

// The sway moves the walker two units along x a second: 0.25 s frames.
TEST_P(CullingModes, WritePosesOnlyWhereSomeCameraCouldSeeThem) {
    const CullCase& c = GetParam();
    if (!c.camera) eye->SetActive(false);
    if (!c.seesTheLayer) camera->cullingMask = engine::Layers::All & ~engine::Layers::Bit(body->Layer());
    LookAway();
    auto* a = Animate(walker, "Animations/Pose/SwayController");
    a->cullingMode = c.mode;
    Frames(4, 0.25);
    // Its first pose (at 0.25 s) is always written, so a culled part starts where it should.
    EXPECT_NEAR(walker->transform.LocalPosition().x, c.posedAway ? 2.0f : 0.5f, 1e-4f);
    LookAtWalker();
    Frames(2, 0.25);
    const bool seen = c.posedAway || c.seesTheLayer;
    EXPECT_NEAR(walker->transform.LocalPosition().x, seen ? 3.0f : 0.5f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CullingModes,
    ::testing::Values(CullCase{"AlwaysAnimate", engine::AnimatorCullingMode::AlwaysAnimate, true, true, true},
                      CullCase{"CulledOutOfView", engine::AnimatorCullingMode::CullUpdateTransforms, true,
                               true, false},
                      CullCase{"NoCameraCullsNothing", engine::AnimatorCullingMode::CullUpdateTransforms,
                               false, true, true},
                      CullCase{"ACameraBlindToTheLayerSeesNothing",
                               engine::AnimatorCullingMode::CullUpdateTransforms, true, false, false}),
    [](const ::testing::TestParamInfo<CullCase>& info) { return std::string(info.param.name); });

TEST_F(Culling, ACulledAnimatorStillFiresItsEventsAndTakesItsTransitions) {
    std::vector<std::string> journal;
    Listen(walker, journal);
    LookAway();
    auto* a = Animate(walker, "Animations/Walker/Controller");
    a->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
    Frames(1, 0.1);
    a->SetTrigger("Attack");
    Frames(1, 0.1);
    EXPECT_EQ(a->CurrentStateName(), "Attack");
    Frames(30, 0.1);  // past the bite at 1.3 s and the attack's end
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Bite"), journal.end());
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

}  // namespace
