/*
 * Checks the life cycle of the game facade: start-up uses up its own command, registers the
 * managers, and can happen again after the game scene is left. The facade is a singleton that
 * outlives each test's engine, so the fixture releases it around every test. Managers are added
 * through the facade, and a frame of the engine then runs their Start.
 */
#include <gtest/gtest.h>

#include "app/MainFacade.h"
#include "app/base/ConstTables.h"
#include "app/base/MangerBase.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "tests/support/game/GameFixture.h"

namespace {

struct StartUp : ::testing::Test {
    engine::Engine engine;
    void SetUp() override { MainFacade::Instance().ReleaseGameScene(); }
    // Runs while `engine` is still alive, since gtest destroys the fixture's members only after
    // TearDown.
    void TearDown() override { MainFacade::Instance().ReleaseGameScene(); }
};

TEST_F(StartUp, RunsOnceAndRemovesItsCommand) {
    MainFacade& f = MainFacade::Instance();
    EXPECT_TRUE(f.HasCommand(NotiConstCommand::StartUp));
    f.StartUp();
    EXPECT_FALSE(f.HasCommand(NotiConstCommand::StartUp));
    f.StartUp();  // dropped: no command and no view under that name
    EXPECT_FALSE(f.HasCommand(NotiConstCommand::StartUp));
}

// All seven names must be known to the facade, but the order is compared for the six MangerBase
// components found on the "GameManager" node; UIManager is not among them.
TEST(StartUpOrder, RegistersTheSevenManagersInTheirOrderOnOneNode) {
    testsupport::GameWorld game;
    game.StartUp();
    MainFacade& f = MainFacade::Instance();
    for (const char* name : {ManagerName::UIManager, ManagerName::InputManager, ManagerName::PlayerManager,
                             ManagerName::PlayerDataManager, ManagerName::CameraManager,
                             ManagerName::AudioManager, ManagerName::GameManager})
        EXPECT_TRUE(f.HasManager(name)) << name;
    EXPECT_FALSE(f.HasManager(ManagerName::TimerManager));
    std::vector<std::string> order;
    for (const auto& c : game.engine->world.Find("GameManager")->Components()) {
        if (dynamic_cast<MangerBase*>(c.get())) order.push_back(c->TypeName());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"InputManager", "PlayerManager", "PlayerDataManager",
                                               "CameraManager", "AudioManager", "GameManager"}));
}

// Two managers that look each other up the way game managers do.
class FirstManager : public MangerBase {
public:
    // Both flags start at the opposite of the expected result, so a hook that never runs fails the
    // test.
    bool sawSecondAtCreate = true, sawSecondAtStart = false;
    void OnCreate() override;
    void Start() override;
};
class SecondManager : public MangerBase {};

void FirstManager::OnCreate() {
    sawSecondAtCreate = facade().GetManager<SecondManager>("Second") != nullptr;
}
void FirstManager::Start() {
    sawSecondAtStart = facade().GetManager<SecondManager>("Second") != nullptr;
}

TEST_F(StartUp, CreationSeesEarlierManagersOnlyStartSeesAll) {
    MainFacade& f = MainFacade::Instance();
    auto* first = f.AddManager<FirstManager>("First");
    f.AddManager<SecondManager>("Second");
    // OnCreate ran inside the first AddManager call, before "Second" was registered.
    EXPECT_FALSE(first->sawSecondAtCreate);
    // The first frame calls Start, by which time both managers are registered, so lookups of other
    // managers belong there.
    engine.RunFrame(1.0 / 60);
    EXPECT_TRUE(first->sawSecondAtStart);
}

TEST_F(StartUp, TheGameSceneCanBeEnteredAgain) {
    ASSERT_TRUE(engine.scenes.LoadSceneList());
    MainFacade& f = MainFacade::Instance();
    ASSERT_TRUE(engine.scenes.LoadSceneNow("Main"));
    engine.RunFrame(1.0 / 60);  // GameMain starts the facade
    EXPECT_FALSE(f.HasCommand(NotiConstCommand::StartUp));
    f.AddManager<SecondManager>("Second");
    ASSERT_NE(f.GetManager<SecondManager>("Second"), nullptr);

    // Loading another scene is enough to drop the managers and bring the command back; the test
    // makes no release call here.
    ASSERT_TRUE(engine.scenes.LoadSceneNow("QPrivacyPolicy"));
    EXPECT_EQ(f.GetManager<SecondManager>("Second"), nullptr);  // left with its scene
    EXPECT_TRUE(f.HasCommand(NotiConstCommand::StartUp));

    ASSERT_TRUE(engine.scenes.LoadSceneNow("Main"));
    engine.RunFrame(1.0 / 60);
    EXPECT_FALSE(f.HasCommand(NotiConstCommand::StartUp));  // started again
    auto* again = f.AddManager<SecondManager>("Second");
    // The new manager must sit on the reloaded scene's node, not on one kept from the first visit.
    EXPECT_EQ(&again->GetNode(), engine.world.Find("GameManager"));
}

}  // namespace
