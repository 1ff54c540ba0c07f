// Skipping the camera opening: the run's first opening plays whole whatever is pressed; from
// then on a tap or a key ends it at once, as its own end does, and only once.
#include "game/DesktopPlay.h"
#include "tests/game/FlowFixture.h"

namespace gametest {
namespace {

// Counts the battles entered, since a skip that also let the camera flight finish would enter
// Battle twice while the final state looked right.
struct OpeningSkip : ::testing::Test {
    Flow world;
    // Bound from world, so it has to be declared after it: members are initialised in order of
    // declaration.
    GameManager& flow = *world.flow;
    int battles = 0;

    void SetUp() override {
        flow.stateEntered.Subscribe([this](GameState s) {
            if (s == GameState::Battle) ++battles;
        });
    }
    // One frame runs while the pointer is down, so the game sees the press. The release follows
    // without a frame of its own; Key works the same way.
    void Tap() {
        world.input->InjectPointerDown({640, 360});
        world.Frames(1);
        world.input->InjectPointerUp({640, 360});
    }
    void Key(const char* key) {
        world.input->InjectKeyDown(key);
        world.Frames(1);
        world.input->InjectKeyUp(key);
    }
    // Frames from the start of a game to its battle.
    int Opening() {
        // The count returned depends on the scene, so tests measure it instead of assuming a
        // number.
        flow.SetGameState(GameState::GameInit);
        return world.FramesUntil([&] { return flow.gameState() == GameState::Battle; });
    }
    void BackToTheMenu() {
        flow.SetGameState(GameState::MainMenu);
        world.Frames(1);
    }
    // What the end of an opening must leave behind, skipped or not: the camera following within
    // 0.6 of its marker, and input enabled.
    void ExpectBehindThePredator() {
        EXPECT_EQ(world.camera->mCameraState, CameraState::LookTarget);
        const glm::vec3 marker = world.At("Player/SabertoothLP/CameraPoint");
        EXPECT_LT(glm::length(world.Camera().Position() - marker), 0.6f);
        EXPECT_TRUE(world.inputs->inputEnable);
    }
};

TEST_F(OpeningSkip, TheFirstOpeningPlaysWholeThenATapOrAKeyEndsTheNextAtOnce) {
    flow.SetGameState(GameState::GameInit);
    world.Frames(5);
    Key("Space");
    Key("K");
    world.Frames(5);
    EXPECT_EQ(flow.gameState(), GameState::GameInit);
    // The 12 frames already run are 5, one for each of the two keys, and 5 more.
    const int whole = 12 + world.FramesUntil([&] { return flow.gameState() == GameState::Battle; });
    EXPECT_GT(whole, 50);
    ExpectBehindThePredator();

    for (bool tap : {true, false}) {
        SCOPED_TRACE(tap);
        BackToTheMenu();
        flow.SetGameState(GameState::GameInit);
        world.Frames(10);
        ASSERT_EQ(flow.gameState(), GameState::GameInit);
        tap ? Tap() : Key("K");
        EXPECT_EQ(flow.gameState(), GameState::Battle);
        world.Frames(2);
        ExpectBehindThePredator();
    }
    // One battle from the whole opening and one from each of the two skipped ones.
    EXPECT_EQ(battles, 3);
}

TEST_F(OpeningSkip, ATapOnTheOpeningsLastFrameOrTwoQuickTapsStartOneBattle) {
    // Besides measuring the length, this uses up the first opening, which cannot be skipped.
    const int whole = Opening();
    BackToTheMenu();
    flow.SetGameState(GameState::GameInit);
    // Stops one frame short of the arrival; the frame that Tap runs is then the one in which both
    // the flight's end and the press ask for the battle.
    world.Frames(whole - 1);
    ASSERT_EQ(flow.gameState(), GameState::GameInit);
    Tap();  // the frame the flight arrives
    EXPECT_EQ(flow.gameState(), GameState::Battle);
    world.Frames(3);
    EXPECT_EQ(battles, 2);

    BackToTheMenu();
    flow.SetGameState(GameState::GameInit);
    world.Frames(3);
    Tap();
    Tap();
    // A whole opening's worth of frames, enough for a flight that was not stopped by the skip to
    // arrive and start another battle.
    world.Frames(whole);
    EXPECT_EQ(battles, 3);
    ExpectBehindThePredator();
}

TEST_F(OpeningSkip, ThePressThatStartsAGameDoesNotSkipItsOpening) {
    Opening();
    BackToTheMenu();
    world.Find("GameManager")->AddComponent<DesktopPlay>();
    // The key is still down in the frame that starts the game. Since one opening has already
    // played, only the rule under test keeps this press from skipping the new one.
    Key(DesktopPlay::StartGameKey);
    world.Frames(1);
    EXPECT_EQ(flow.gameState(), GameState::GameInit);
}

}  // namespace
}  // namespace gametest
