/*
 * Drives the game's states through a small scene and checks what each entry does to the clock,
 * input, camera, panels and enemy group, then how enemies are spawned and how a second game
 * begins. The fixture has already run one frame, so a test starts in the main menu. Most checks
 * follow `SetGameState` with no frame between, so they hold only while an entry does its work
 * within the call. Where frames do run, each is a tenth of a second, and game time stands still
 * while the time scale is 0.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "characters/EnemyManager.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/FlowFixture.h"
#include "views/GamaPanelView.h"

namespace gametest {
namespace {

// Notes the flag of each "SetRaycastBgState" with the game state that reads at that moment.
class RaycastBgWatcher : public Framework::View {
public:
    std::vector<std::pair<bool, GameState>> seen;
    void OnCreate() override { RegisterMessage(this, {"SetRaycastBgState"}); }
    void OnDestroy() override { RemoveMessage(this, {"SetRaycastBgState"}); }
    void OnMessage(Framework::IMessage& message) override {
        // A message without a body, or whose body is no flag, is noted as false.
        const bool* flag = message.Body() ? message.Body()->AsFlag() : nullptr;
        // The state is read inside the handler, since only there does it show whether the message
        // goes out before or after the state changes.
        GameManager* game = MainFacade::Instance().GetManager<GameManager>(ManagerName::GameManager);
        seen.emplace_back(flag && *flag, game->gameState());
    }
};

struct GameFlow : ::testing::Test {
    Flow world;
    // Declared after `world`, because members are initialised in order and this reference needs
    // the finished scene.
    GameManager& flow = *world.flow;
    float TimeScale() const { return world.engine.time.TimeScale(); }
    bool MiniMapShown() const { return world.Find("MiniMapCircle")->ActiveSelf(); }
};

TEST_F(GameFlow, StartEntersTheMainMenuWithGameTimeStopped) {
    EXPECT_EQ(flow.gameState(), GameState::MainMenu);
    EXPECT_EQ(flow.initPosints, (std::vector<glm::vec3>{{300, 0, 300}, {600, 0, 300}, {500, 0, 700}}));
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_FALSE(MiniMapShown());
    EXPECT_EQ(world.camera->mCameraState, CameraState::Defaule);
    // The entry's steps: the log line, then the player to idle; the menu's panel ends on top.
    const int entry = world.LogIndex("MainMenu");
    // Must stop here: -1 passed on as the start index would become a huge unsigned value, and the
    // next search would find nothing.
    ASSERT_GE(entry, 0);
    const int idle = world.LogIndex("1_____更改状态", entry);
    // Also fails when the idle line is missing, since `idle` is then -1.
    EXPECT_LT(entry, idle);
    UIManager* ui = MainFacade::Instance().GetManager<UIManager>(ManagerName::UIManager);
    // Without this, an empty stack and an unloaded view would both be null and the next comparison
    // would pass.
    ASSERT_NE(ui->Loaded("MainMenuView"), nullptr);
    EXPECT_EQ(ui->Top(), ui->Loaded("MainMenuView"));
}

TEST_F(GameFlow, GameInitAndBattleRunTheirEntriesWhileTheStateStillReadsThePreviousOne) {
    auto* watcher = world.engine.world.CreateNode("Watcher")->AddComponent<RaycastBgWatcher>();
    // The search below starts at this length, so that lines logged during start-up cannot match.
    const size_t before = world.game.log.size();
    flow.SetGameState(GameState::GameInit);
    EXPECT_EQ(flow.gameState(), GameState::GameInit);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(world.inputs->inputEnable);
    EXPECT_EQ(world.camera->mCameraState, CameraState::GameStart);
    EXPECT_TRUE(world.camera->isGameInit);
    EXPECT_TRUE(MiniMapShown());
    EXPECT_TRUE(world.Find("InitEnemyPosition/InitEnemy")->ActiveSelf());
    const int entry = world.LogIndex("GameInit", static_cast<int>(before));
    const int rest = world.LogIndex("2_____更改状态", entry);
    EXPECT_LT(entry, rest);
    EXPECT_NE(dynamic_cast<GamaPanelView*>(flow.uiManager()->Loaded("GamePanelView")), nullptr);
    EXPECT_EQ(flow.uiManager()->Top(), flow.uiManager()->Loaded("GamePanelView"));

    world.engine.time.SetTimeScale(0.0f);  // the battle sets it again
    flow.SetGameState(GameState::Battle);
    EXPECT_TRUE(world.inputs->inputEnable);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(world.camera->mCameraState, CameraState::LookTarget);
    using Seen = std::vector<std::pair<bool, GameState>>;
    // Each entry sends its message while `gameState()` still gives the state being left: true on
    // the way from MainMenu to GameInit, false on the way from GameInit to Battle. Handlers called
    // during an entry therefore must not expect the new state.
    EXPECT_EQ(watcher->seen, (Seen{{true, GameState::MainMenu}, {false, GameState::GameInit}}));

    flow.SetGameState(GameState::GameOver);
    EXPECT_EQ(flow.gameState(), GameState::GameOver);
    EXPECT_FALSE(MiniMapShown());
    UIManager* ui = MainFacade::Instance().GetManager<UIManager>(ManagerName::UIManager);
    ASSERT_TRUE(ui->Loaded("GameOverView"));
    EXPECT_EQ(ui->Top(), ui->Loaded("GameOverView"));
}

TEST_F(GameFlow, ABattleTopsUpOnlyWhenItStartsWithFewEnemies) {
    struct Case {
        size_t placed, expected;
    };
    // The top-up adds a fixed 15 when 5 or fewer are there (5 becomes 20, 0 becomes 15) rather
    // than filling to a target; 6 is the first count left alone.
    for (Case c : {Case{5, 20}, Case{6, 6}, Case{0, 15}}) {
        Flow fresh;
        fresh.AddEnemies(c.placed);
        fresh.flow->SetGameState(GameState::Battle);
        EXPECT_EQ(fresh.Enemies(), c.expected) << c.placed << " placed";
    }
}

TEST_F(GameFlow, ThePeriodicCheckSpawnsOnlyInBattleAndBelowTheCap) {
    // One below the cap of 30, so a single successful check reaches it and the next must add
    // nothing.
    world.AddEnemies(29);
    flow.LoadEnemyPerfab();  // main menu
    EXPECT_EQ(world.Enemies(), 29u);
    flow.SetGameState(GameState::Battle);  // 29 already: no top-up
    flow.LoadEnemyPerfab();
    EXPECT_EQ(world.Enemies(), 30u);
    flow.LoadEnemyPerfab();
    EXPECT_EQ(world.Enemies(), 30u);
}

TEST_F(GameFlow, ThePeriodicCheckRunsEveryTwentySecondsOfGameTime) {
    // Six is just enough to avoid the top-up at the battle's start, so the seventh can only come
    // from the periodic check.
    world.AddEnemies(6);
    // 300 frames are 30 seconds, longer than the period, so a timer running on real time would
    // have spawned by now.
    world.Frames(300);  // the main menu: game time stands still
    EXPECT_EQ(world.Enemies(), 6u);
    flow.SetGameState(GameState::GameInit);  // refills the vitals, which decay in battle
    flow.SetGameState(GameState::Battle);
    const double start = world.engine.time.Time();
    const int frames = world.FramesUntil([&] { return world.Enemies() == 7u; });
    EXPECT_NEAR(world.engine.time.Time() - start, 20.0, 1.0) << frames;
    // One more second, to show that a period brings one enemy and not one per frame from then on.
    world.Frames(10);
    EXPECT_EQ(world.Enemies(), 7u);
}

TEST_F(GameFlow, SpawnedEnemiesStandOnTheGroundInTheSquare) {
    flow.RandowInsEnemy();
    ASSERT_EQ(world.Enemies(), 1u);
    engine::Node* missed = world.Find("EnemyPoint")->Child(0);
    const glm::vec3 p = missed->transform.Position();
    EXPECT_EQ(p.y, 10.0f);  // no ground at all: it drops in
    EXPECT_GE(p.x, 200.0f);
    EXPECT_LT(p.x, 800.0f);
    EXPECT_GE(p.z, 200.0f);
    EXPECT_LT(p.z, 800.0f);
    EXPECT_EQ(p.x, std::floor(p.x));
    // glm takes w first, so this is the identity: the animal stands unrotated.
    EXPECT_EQ(missed->transform.Rotation(), glm::quat(1, 0, 0, 0));
    // Every template of the folder, in every resources root (the stand-ins and the game's own).
    EXPECT_EQ(flow.enemyParfabs.size(), world.engine.resources.ListFolder("Prefab/Enemy", {".json"}).size());
    EXPECT_GE(flow.enemyParfabs.size(), 2u);

    // Ground far below the ray's start, and a rock above it that an animal must not land on.
    engine::Node* ground = world.engine.world.CreateNode("Ground");
    ground->SetLayer("Ground");
    ground->transform.SetPosition({500, 2.5f, 500});
    // The box is 1 high around y = 2.5, so its top is at 3.0; it spans 0 to 1000 and so lies under
    // the whole spawn square. The rock covers the same area but is not on the Ground layer.
    ground->AddComponent<engine::BoxCollider>()->size = glm::vec3(1000, 1, 1000);
    engine::Node* rock = world.engine.world.CreateNode("Rock");
    rock->transform.SetPosition({500, 20, 500});
    rock->AddComponent<engine::BoxCollider>()->size = glm::vec3(1000, 1, 1000);
    world.Frames(1);
    for (int i = 0; i < 5; ++i)
        flow.RandowInsEnemy();
    // Starts at 1 because child 0 was spawned before there was any ground and stays out of this
    // check. The range 3.0 to 3.2 means on the ground or just above it, far from the rock's top at
    // 20.5.
    for (size_t i = 1; i < world.Enemies(); ++i)
        EXPECT_NEAR(world.Find("EnemyPoint")->Child(i)->transform.Position().y, 3.1f, 0.1f);
}

TEST_F(GameFlow, SpawnsLandOutOfThePredatorsSightOrNotAtAll) {
    world.Find("Player")->transform.SetPosition({500, 0, 500});
    // Positions and species are random, so many spawns are needed for a wrong distance to show up.
    const int spawns = 400;
    for (int i = 0; i < spawns; ++i)
        flow.RandowInsEnemy();
    ASSERT_EQ(world.Enemies(), static_cast<size_t>(spawns));
    // As far as the most far-sighted species sees.
    float sight = 0.0f;
    // The sight range is read from the templates themselves, so the limit follows the data when a
    // species is changed or added.
    for (const auto& t : flow.enemyParfabs) {
        for (const auto& c : t->root.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "EnemyManager") sight = std::max(sight, c.value("sightRange", 0.0f));
    }
    // Guards the search above: if no range were found, `sight` would stay 0 and the distance
    // checks would prove next to nothing.
    EXPECT_GE(sight, 30.0f);
    int invasive = 0;
    for (const auto& enemy : world.Find("EnemyPoint")->Children()) {
        const glm::vec3 p = enemy->transform.Position();
        // Measured on the ground plane, as height has no part in the clearance.
        const float d = glm::distance(glm::vec2(p.x, p.z), glm::vec2(500, 500));
        EXPECT_GT(d, sight) << p.x << " " << p.z;
        // A hunter lands where the predator has to walk before it sees one.
        const auto* animal = enemy->GetComponent<EnemyManager>();
        if (animal && animal->enemyType == EnemyType::Invasive) {
            ++invasive;
            EXPECT_GT(d, flow.invasiveClearance) << p.x << " " << p.z;
        }
    }
    // Makes sure the stricter check above ran at least once.
    EXPECT_GT(invasive, 0);

    // Where the whole square is in sight, the round gives up instead of drawing forever.
    flow.spawnClearance = 2000.0f;
    flow.RandowInsEnemy();
    EXPECT_EQ(world.Enemies(), static_cast<size_t>(spawns));
}

TEST_F(GameFlow, ABattleThatStartsWithoutFocusPausesAsThePauseButtonDoes) {
    for (bool focused : {true, false}) {
        SCOPED_TRACE(focused);
        Flow fresh;
        fresh.AddEnemies(6);
        // Set before the battle is entered, because the entry itself asks for the focus.
        fresh.flow->focused = focused;
        fresh.flow->SetGameState(GameState::GameInit);
        fresh.flow->SetGameState(GameState::Battle);
        UIManager* ui = fresh.flow->uiManager();
        // A pause is no state of its own: the game stays in Battle, with the time scale at 0 and
        // the pause panel on top.
        EXPECT_EQ(fresh.flow->gameState(), GameState::Battle);
        EXPECT_EQ(fresh.engine.time.TimeScale(), focused ? 1.0f : 0.0f);
        EXPECT_EQ(ui->Top() == ui->Loaded("PausePanelView"), !focused);
    }
}

TEST_F(GameFlow, ASecondGameTeleportsThePlayerAndLeavesThePlacedGroupAlone) {
    const glm::vec3 scenePosition = world.At("Player");
    flow.SetGameState(GameState::GameInit);
    EXPECT_EQ(world.At("Player"), scenePosition);  // the first game starts where the scene put it
    engine::Node* group = world.Find("InitEnemyPosition/InitEnemy");
    ASSERT_TRUE(group->ActiveSelf());
    // Switched off by hand, so that a second entry that turned the group on again would be
    // noticed.
    group->SetActive(false);

    flow.SetGameState(GameState::MainMenu);
    flow.SetGameState(GameState::GameInit);
    EXPECT_FALSE(group->ActiveSelf());
    const glm::vec3 now = world.At("Player");
    bool atAStartPoint = false;
    // Exact equality works because no frame runs after the teleport that could move the player.
    for (const glm::vec3& p : flow.initPosints)
        atAStartPoint = atAStartPoint || p == now;
    EXPECT_TRUE(atAStartPoint) << now.x << " " << now.z;
    // The camera jumps to its marker at once.
    EXPECT_EQ(world.Camera().Position(), world.At("Player/SabertoothLP/CameraPoint"));
}

}  // namespace
}  // namespace gametest
