#include <gtest/gtest.h>

#include <algorithm>

#include "app/MainFacade.h"
#include "app/base/ConstTables.h"
#include "app/base/MangerBase.h"
#include "engine/core/Node.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/GameFixture.h"

namespace {

// A scene component that reaches managers as every game manager does.
class Prober : public MangerBase {};
// A manager whose creation handler reaches one registered after it: nothing, by design.
class EarlyManager : public MangerBase {
public:
    bool sawGame = true;
    void OnCreate() override { sawGame = gameManager() != nullptr; }
};

int Reports(const testsupport::LogCapture& log, const std::string& name) {
    const auto warnings = log.Texts(engine::LogLevel::Warning);
    return static_cast<int>(std::count_if(warnings.begin(), warnings.end(), [&](const std::string& w) {
        return w.find("No manager \"" + name + "\"") != std::string::npos;
    }));
}

struct MissingManager : ::testing::Test {
    testsupport::GameWorld game;
    Prober* prober = nullptr;
    void SetUp() override {
        MainFacade::Instance().ReleaseGameScene();
        prober = game.engine->world.CreateNode("Prober")->AddComponent<Prober>();
    }
    void TearDown() override { MainFacade::Instance().ReleaseGameScene(); }
};

TEST_F(MissingManager, IsReportedOnceInASceneByName) {
    testsupport::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(prober->gameManager(), nullptr);
        EXPECT_EQ(prober->audioManager(), nullptr);
    }
    EXPECT_EQ(Reports(log, ManagerName::GameManager), 1);
    EXPECT_EQ(Reports(log, ManagerName::AudioManager), 1);
    EXPECT_EQ(Reports(log, ManagerName::PlayerManager), 0);  // never asked for
}

TEST_F(MissingManager, RegistrationIsQuietAndTheNextSceneReportsAfresh) {
    EXPECT_EQ(prober->audioManager(), nullptr);  // reported in the scene before

    testsupport::LogCapture log;
    // While managers are registered, one that reaches a later one gets nothing, by design.
    ManagerAccess::BeginRegistration();
    auto* early = MainFacade::Instance().AddManager<EarlyManager>("EarlyManager");
    ManagerAccess::EndRegistration();
    ASSERT_NE(early, nullptr);
    EXPECT_FALSE(early->sawGame);
    game.StartUp();
    game.Frames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << log.Texts(engine::LogLevel::Warning).front();
    EXPECT_NE(prober->audioManager(), nullptr);

    MainFacade::Instance().RemoveManager(ManagerName::AudioManager);
    EXPECT_EQ(prober->audioManager(), nullptr);
    EXPECT_EQ(prober->audioManager(), nullptr);
    EXPECT_EQ(Reports(log, ManagerName::AudioManager), 1);
}

}  // namespace
