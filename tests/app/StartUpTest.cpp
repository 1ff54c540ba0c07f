#include <gtest/gtest.h>

#include "app/ConstTables.h"
#include "app/MainFacade.h"
#include "app/MangerBase.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace {

struct StartUp : ::testing::Test {
    engine::Engine engine;
    void SetUp() override { MainFacade::Instance().ReleaseGameScene(); }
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

// Two managers that look each other up the way game managers do.
class FirstManager : public MangerBase {
public:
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
    EXPECT_FALSE(first->sawSecondAtCreate);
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

    ASSERT_TRUE(engine.scenes.LoadSceneNow("QPrivacyPolicy"));
    EXPECT_EQ(f.GetManager<SecondManager>("Second"), nullptr);  // left with its scene
    EXPECT_TRUE(f.HasCommand(NotiConstCommand::StartUp));

    ASSERT_TRUE(engine.scenes.LoadSceneNow("Main"));
    engine.RunFrame(1.0 / 60);
    EXPECT_FALSE(f.HasCommand(NotiConstCommand::StartUp));  // started again
    auto* again = f.AddManager<SecondManager>("Second");
    EXPECT_EQ(&again->GetNode(), engine.world.Find("GameManager"));
}

}  // namespace
