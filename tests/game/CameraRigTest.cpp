/*
 * Runs the camera inside a full game world, frame by frame, and compares its position with markers
 * that hang under the player. A test either changes the game state, which brings on the opening
 * flight, or sets the camera state directly and the time scale with it. GameStart flies two legs
 * between markers, LookTarget follows the point behind the predator, and LookEnv orbits the
 * player. Most expected positions are read from the markers at run time, so they must be read
 * after anything that moves the player or a marker.
 */
#include "engine/render/WaterLevel.h"
#include "tests/game/FlowFixture.h"

namespace gametest {
namespace {

// The flight covers 2.5 units per second of game time, so a path of 10 units takes 4 seconds.
constexpr float Step = 2.5f * static_cast<float>(Flow::Dt);  // one frame of flight

struct CameraRig : ::testing::Test {
    // Must stay the first member: the two references below are bound from it during construction.
    Flow world;
    CameraManager& camera = *world.camera;
    engine::Transform& cam = world.Camera();
    glm::vec3 Marker(const char* name) const {
        return world.At(std::string("Player/SabertoothLP/InitPoint/") + name);
    }
    // Takes a position local to InitPoint, while Marker returns one in world space.
    void Place(const char* name, glm::vec3 local) {
        world.Find(std::string("Player/SabertoothLP/InitPoint/") + name)->transform.SetLocalPosition(local);
    }
};

// The tolerance bounds the straight-line distance between the points, not each component.
void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, tolerance) << a.x << "," << a.y << "," << a.z;
}

TEST_F(CameraRig, TheParkedCameraSitsAtItsPointUnlessItIsAtTheOrigin) {
    ExpectNear(cam.Position(), {500, 100, -100});
    ExpectNear(cam.EulerAngles(), {0, 0, 0});
    cam.SetPosition(glm::vec3(0.0f));
    world.Frames(2);
    // Compared exactly: a camera at the origin must not be written to at all, not even by a small
    // move.
    EXPECT_EQ(cam.Position(), glm::vec3(0.0f));
}

TEST_F(CameraRig, TheOpeningFliesBothLegsAndStartsTheBattle) {
    world.flow->SetGameState(GameState::GameInit);
    world.Frames(1);
    const glm::vec3 first = Marker("FirstPoint"), second = Marker("SecondPoint");
    // The first frame both puts the camera on FirstPoint and moves it, so it is already one step
    // along the first leg.
    ExpectNear(cam.Position(), first + glm::normalize(second - first) * Step);
    const float legs = glm::length(second - first) + glm::length(Marker("ThirdlyPoint") - second);
    // The added 1 is the frame already run above.
    const int frames = 1 + world.FramesUntil([&] { return world.flow->gameState() == GameState::Battle; });
    // Each leg may end partway through a step, so the count can differ from the plain quotient by
    // a frame or so per leg.
    EXPECT_NEAR(frames, legs / Step, 2.0f);
    EXPECT_EQ(world.flow->gameState(), GameState::Battle);
    EXPECT_EQ(camera.mCameraState, CameraState::LookTarget);
    // It ends behind the predator, where the follow takes over.
    ExpectNear(cam.Position(), world.At("Player/SabertoothLP/CameraPoint"), 0.3f);
}

TEST_F(CameraRig, AnOpeningThatEndsAfterThePredatorDiedLeavesTheGameOver) {
    world.flow->SetGameState(GameState::GameInit);
    world.Frames(5);
    world.flow->SetGameState(GameState::GameOver);  // as the predator's death sets it
    // The flight runs to its end even though the game is over. Its completion normally starts the
    // battle, and here it must leave the state, the disabled input and the top view alone.
    world.FramesUntil([&] { return camera.mCameraState != CameraState::GameStart; });
    EXPECT_EQ(camera.mCameraState, CameraState::LookTarget);
    EXPECT_EQ(world.flow->gameState(), GameState::GameOver);
    EXPECT_FALSE(world.inputs->inputEnable);
    UIManager* ui = world.flow->uiManager();
    EXPECT_EQ(ui->Top(), ui->Loaded("GameOverView"));
}

TEST_F(CameraRig, ASecondGameStartRestartsTheFlightFromTheFirstPoint) {
    camera.SetCameraState(CameraState::GameStart);
    world.engine.time.SetTimeScale(1.0f);
    world.Frames(20);
    // Makes sure a flight is under way; otherwise the second start would have nothing to restart.
    ASSERT_TRUE(camera.animState1 || camera.animState2);
    camera.SetCameraState(CameraState::GameStart);
    world.Frames(1);
    const glm::vec3 first = Marker("FirstPoint");
    ExpectNear(cam.Position(), first + glm::normalize(Marker("SecondPoint") - first) * Step);
    EXPECT_TRUE(camera.animState1);
    EXPECT_FALSE(camera.isGameInit);
}

TEST_F(CameraRig, LegsShorterThanOneStepBothArriveInOneFrame) {
    Place("SecondPoint", {0, 3, 5.9f});
    Place("ThirdlyPoint", {0, 3, 5.8f});
    world.flow->SetGameState(GameState::GameInit);
    world.Frames(1);
    // One frame has to finish the first leg, start the second, finish that too and run the
    // completion that starts the battle.
    EXPECT_EQ(world.flow->gameState(), GameState::Battle);
    ExpectNear(cam.Position(), Marker("ThirdlyPoint"));

    // A leg's completion runs once, on arrival only.
    int calls = 0;
    cam.SetPosition({0, 0, 0});
    camera.CameraAnimator({0, 0, 0.1f}, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // The target is now about 100 units off, so this call only moves the camera and the count
    // stays at 1.
    camera.CameraAnimator({0, 0, 100}, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST_F(CameraRig, TheOrbitMeasuresItsRadiusOnceAndTurnsWithTheDrag) {
    world.engine.time.SetTimeScale(1.0f);
    camera.SetCameraState(CameraState::LookEnv);
    world.Frames(1);
    const glm::vec3 centre = world.At("Player");
    const float radius = glm::length(world.At("Player/SabertoothLP/CameraPoint") - centre);
    EXPECT_FLOAT_EQ(camera.distance, radius);
    const float roll = camera.roll, rot = camera.rot;
    // The orbit is a sphere around the player: roll sets the height and rot the heading. With roll
    // 0 and rot at minus a quarter turn the offset is (0, 0, -radius).
    ExpectNear(cam.Position(), centre + radius * glm::vec3(std::cos(roll) * std::cos(rot), std::sin(roll),
                                                           std::cos(roll) * std::sin(rot)));
    world.inputs->deltaXPosition = 1.0f;
    world.Frames(1);
    // A drag of 1 turns by exactly rotSpeed, with no frame time in the product.
    EXPECT_FLOAT_EQ(camera.rot, rot - camera.rotSpeed);

    // Moves the marker to another distance and passes through the follow, so a radius measured
    // again on the next orbit would show up as a changed distance.
    world.Find("Player/SabertoothLP/CameraPoint")->transform.SetLocalPosition({0, 10, -20});
    camera.SetCameraState(CameraState::LookTarget);
    world.Frames(1);
    camera.SetCameraState(CameraState::LookEnv);
    world.Frames(1);
    EXPECT_FLOAT_EQ(camera.distance, radius);
    EXPECT_NEAR(glm::length(cam.Position() - centre), radius, 1e-3f);
}

TEST_F(CameraRig, TheFollowMovesAtEightUnitsASecondAndSnapsWithinHalfAUnit) {
    world.engine.time.SetTimeScale(1.0f);
    const glm::vec3 marker = world.At("Player/SabertoothLP/CameraPoint");
    cam.SetPosition(marker + glm::vec3(10, 0, 0));
    camera.SetCameraState(CameraState::LookTarget);
    world.Frames(1);
    // Of the 10 units of offset, one frame removes 8 * Dt and leaves the other axes as they were.
    ExpectNear(cam.Position(), marker + glm::vec3(10 - 8 * Flow::Dt, 0, 0));
    // Behind the predator: the orbit would start from here.
    EXPECT_NEAR(camera.rot, -glm::half_pi<float>(), 1e-4f);

    // 0.4 is inside the half unit, so the camera must land exactly on the marker, hence the exact
    // comparison.
    cam.SetPosition(marker + glm::vec3(0.4f, 0, 0));
    world.Frames(1);
    EXPECT_EQ(cam.Position(), marker);
    // The marker moves along with the player by 0.3, again within the snap, so a slow predator is
    // followed without lag.
    world.Find("Player")->transform.SetPosition(world.At("Player") + glm::vec3(0.3f, 0, 0));
    world.Frames(1);
    EXPECT_EQ(cam.Position(), world.At("Player/SabertoothLP/CameraPoint"));
}

TEST_F(CameraRig, TheCameraStaysAboveTheWaterWhereverThePredatorWades) {
    engine::Node* sheet = world.engine.world.CreateNode("WaterSurface");
    sheet->AddComponent<engine::WaterLevel>()->level = 2.0f;
    engine::Node* player = world.Find("Player");
    const glm::vec3 dry = player->transform.Position();
    player->transform.SetPosition(dry + glm::vec3(0, -5, 0));  // the marker 3 units over it, under the sheet
    for (CameraState state : {CameraState::LookTarget, CameraState::LookEnv, CameraState::GameStart}) {
        SCOPED_TRACE(static_cast<int>(state));
        camera.SetCameraState(state);
        world.engine.time.SetTimeScale(1.0f);
        world.Frames(40);
        // The sheet lies at 2.0, and the camera has to keep half a unit above it.
        EXPECT_GE(cam.Position().y, 2.5f);
        // Still aimed at the predator's eye.
        const glm::vec3 eye = world.At("Player/SabertoothLP/EyePoint");
        // A dot product above 0.99 allows about 8 degrees of error. A camera that was lifted but
        // not aimed again could miss that.
        EXPECT_GT(glm::dot(cam.Forward(), glm::normalize(eye - cam.Position())), 0.99f);
    }
    // Over dry ground it follows the marker as ever.
    player->transform.SetPosition(dry);
    // The loop ends in GameStart, so the follow has to be chosen again. The sheet is still in the
    // world; only the player's height has changed.
    camera.SetCameraState(CameraState::LookTarget);
    world.Frames(40);
    ExpectNear(cam.Position(), world.At("Player/SabertoothLP/CameraPoint"));
}

}  // namespace
}  // namespace gametest
