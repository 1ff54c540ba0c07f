/*
 * Runs PlayerDataManager inside a started game and follows each change from the value it holds to
 * the messages sent to the HUD and the record kept in the preferences. The Vitals fixture replaces
 * the player manager with one that counts deaths and records three HUD messages, so a test can
 * compare all of these after one call. The PlayerRecordLoad tests put a text into the preferences
 * before start-up, because that is when the record is read. Several tests depend on the manager
 * saving before it changes a value, so the stored text lags one step behind.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>

#include "app/MainFacade.h"
#include "app/base/ConstTables.h"
#include "audio/AudioManager.h"
#include "characters/PlayerManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "player_data/PlayerDataManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/GameFixture.h"
#include "views/UIManager.h"

namespace {

using testsupport::GameWorld;

// Stands in for the hint dialog until its view exists: it only needs to be a panel.
class HintStandIn : public APanelViewBase {};

// Counts death requests instead of dying.
class CountingPlayer : public PlayerManager {
public:
    int deaths = 0;
    // The base method is not called, so nothing follows from a death and repeated requests can be
    // counted.
    void PlayerDeath() override { ++deaths; }
};

// The pointers are null until SetUp has started the game and looked the managers up.
struct Vitals : ::testing::Test {
    GameWorld game{"views"};
    PlayerDataManager* data = nullptr;
    testsupport::MessageRecorder* hud = nullptr;
    CountingPlayer* player = nullptr;

    void SetUp() override {
        auto& registry = engine::ComponentRegistry::Global();
        if (!registry.Find("HintPanelView")) registry.Register<HintStandIn>("HintPanelView", {});
        game.StartUp();
        data = MainFacade::Instance().GetManager<PlayerDataManager>(ManagerName::PlayerDataManager);
        // In place of the start-up's player manager.
        MainFacade::Instance().RemoveManager(ManagerName::PlayerManager);
        // Added under the same name as the manager just removed, so a lookup by that name finds
        // the counter.
        player = MainFacade::Instance().AddManager<CountingPlayer>(ManagerName::PlayerManager);
        // Recording begins after start-up, so the lists hold only what the test itself causes.
        hud = game.Recorder({"SetSliderValue", "SetEmpiricalText", "SetHitMessage"});
    }
    std::vector<std::string> Sliders() const { return hud->Bodies("SetSliderValue"); }
    std::vector<std::string> Texts() const { return hud->Bodies("SetEmpiricalText"); }
    // The fallback text tells a key that was never written from one holding an empty string.
    std::string Stored() const {
        return engine::Prefs().GetString(PlayerDataManager::svarPrefsName, "<absent>");
    }
    bool LevelUpPlaying() const {
        // The sound has no message to record, so the audio sources on the manager node are
        // searched for the clip by name.
        for (auto* s : game.engine->world.Find("GameManager")->GetComponents<engine::AudioSource>()) {
            if (s->IsPlaying() && s->Clip() && s->Clip()->Name() == "Level-Up") return true;
        }
        return false;
    }
};

TEST_F(Vitals, FirstStartUsesDefaultsAndStoresNothingUntilASave) {
    ASSERT_TRUE(data->playerData);
    EXPECT_EQ(data->playerData->leve, 1);
    EXPECT_EQ(data->playerData->strength, 10.0f);
    EXPECT_EQ(Stored(), "<absent>");
    data->playerData->name = "changed";
    data->InitPlayerData();  // a second load keeps the changes
    EXPECT_EQ(data->playerData->name, "changed");
}

TEST_F(Vitals, KillsGiveExperienceLevelsAndTheirTexts) {
    // Level 1 ends at 1000, so 700 fills 0.7 of the bar.
    data->AddEmpirical(700);
    EXPECT_EQ(data->playerData->leve, 1);
    EXPECT_FALSE(LevelUpPlaying());
    EXPECT_EQ(Sliders().back(), "[Empirical, 0.7]");
    EXPECT_EQ(Texts().back(), "[1, 700/1000]");
    // The total of 1400 passes 1000 and gives level 2 with a threshold of 2000. The bar shows
    // 1400/2000 = 0.7 again, so only the text and the level tell the two kills apart.
    data->AddEmpirical(700);
    EXPECT_EQ(data->playerData->leve, 2);
    EXPECT_TRUE(LevelUpPlaying());
    EXPECT_EQ(Sliders().back(), "[Empirical, 0.7]");
    EXPECT_EQ(Texts().back(), "[2, 1400/2000]");
    // Saved before the change: the stored text has the first kill only.
    EXPECT_NE(Stored().find("\"empirical\":700,"), std::string::npos);
}

TEST_F(Vitals, LevelBoundaries) {
    // Exactly 1000 still belongs to level 1 with a full bar; the half point added next is what
    // tips it over.
    data->AddEmpirical(1000);
    EXPECT_EQ(data->playerData->leve, 1);
    EXPECT_EQ(Sliders().back(), "[Empirical, 1]");
    data->AddEmpirical(0.5f);
    EXPECT_EQ(data->playerData->leve, 2);
    EXPECT_EQ(Texts().back(), "[2, 1000.5/2000]");
    // Far past 2^24 the float holds 123456792; the text gives its shortest digits.
    data->AddEmpirical(123456789.0f - 1000.5f);
    // 123456792 / 1000 is 123456.792, rounded up to level 123457, whose threshold is 123457 *
    // 1000.
    EXPECT_EQ(Texts().back(), "[123457, 123456790/123457000]");
}

TEST_F(Vitals, LoweringClampsAtZeroAndOnlyThenKills) {
    data->HP = 40;
    // 40 - 25 leaves 15, so nobody dies.
    data->SubHP(25);
    EXPECT_EQ(player->deaths, 0);
    data->HP = 10;
    // 10 - 25 would be -15; the value is held at 0, and reaching 0 is what asks for the death.
    data->SubHP(25);
    EXPECT_EQ(data->HP, 0.0f);
    EXPECT_EQ(Sliders().back(), "[HP, 0]");
    EXPECT_EQ(player->deaths, 1);
    data->SubHP(25);  // stays at 0 and asks again; the player ignores repeats
    EXPECT_EQ(player->deaths, 2);
}

TEST_F(Vitals, RaisingCapsExceptAWholeMeal) {
    // Sixty steps of a sixth add 10 in all, which would give 105 without the cap.
    data->VP = 95;
    for (int i = 0; i < 60; ++i)
        data->AddVP(10.0f / 60.0f);
    EXPECT_EQ(data->VP, 100.0f);
    EXPECT_EQ(Sliders().back(), "[VP, 1]");
    data->Thirsty = 30;
    // Called without an amount, this adds a whole 100 past the cap: 30 + 100 = 130, and the slider
    // goes above 1 with it.
    data->AddThirsty();
    EXPECT_EQ(data->Thirsty, 130.0f);
    EXPECT_EQ(Sliders().back(), "[Thirsty, 1.3]");
    data->SetInGame(true);
    // One decay tick takes 0.7 from the 130 and does not pull it down to the cap.
    data->Environmental();
    EXPECT_FLOAT_EQ(data->Thirsty, 129.3f);
    // With an amount given the cap applies again, so the value falls from 129.3 to 100 although
    // 500 was added.
    data->AddThirsty(500);
    EXPECT_EQ(data->Thirsty, 100.0f);
}

TEST_F(Vitals, DecayRunsOnGameTimeOnlyInGame) {
    data->VP = 50;
    data->Thirsty = 50;
    game.Frames(1);  // the game flow's main menu stops game time
    game.engine->time.SetTimeScale(1.0f);
    game.Frames(130);  // 2 s, not in game
    EXPECT_TRUE(Sliders().empty());
    data->SetInGame(true);
    // 120 frames are two seconds and so two ticks: VP loses 2 * 0.5 and Thirsty 2 * 0.7.
    game.Frames(120);
    EXPECT_FLOAT_EQ(data->VP, 49.0f);
    EXPECT_FLOAT_EQ(data->Thirsty, 48.6f);
    // Frames go on but game time stands still, so no tick may fall due.
    game.engine->time.SetTimeScale(0.0f);
    game.Frames(120);
    EXPECT_FLOAT_EQ(data->VP, 49.0f);
}

TEST_F(Vitals, RefillAfterThreeFrameEndsAndNoDeathFromTheLastGame) {
    data->SetInGame(true);
    // Both values start at zero, so a tick acting before the refill would show up as a slider
    // message or a death.
    data->VP = 0;
    data->Thirsty = 0;
    data->playerData->empirical = 1400;
    data->playerData->leve = 2;
    game.Frames(59);  // the next decay tick is due a frame from now
    // The refill waits for three frame ends; the two frames below stay inside that wait and the
    // single one after them completes it.
    data->InitPlayerProperty();
    game.Frames(2);  // the tick falls before the refill: it leaves the values alone
    EXPECT_EQ(player->deaths, 0);
    EXPECT_TRUE(Sliders().empty());
    game.Frames(1);
    EXPECT_EQ(data->HP, 100.0f);
    EXPECT_EQ(data->VP, 80.0f);
    EXPECT_EQ(data->Thirsty, 80.0f);
    // The whole list is compared, so the order of the messages and the absence of extra ones are
    // checked too. The last value is 1400/2000.
    EXPECT_EQ(Sliders(), (std::vector<std::string>{"[HP, 1]", "[Stamina, 1]", "[VP, 0.8]", "[Thirsty, 0.8]",
                                                   "[Empirical, 0.7]"}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"[2, 1400/2000]"}));
    EXPECT_EQ(player->deaths, 0);
}

// However the refill ends, the decay runs again afterwards.
TEST_F(Vitals, DecayResumesWhenTheRefillIsStoppedDuringItsWait) {
    engine::Node* managers = game.engine->world.Find("GameManager");
    // Each entry pairs a name for the failure message with a switch that turns the manager off and
    // on, once through its node and once through the component.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> interruptions = {
        {"node deactivated", [managers](bool on) { managers->SetActive(on); }},
        {"component disabled", [this](bool on) { data->SetEnabled(on); }},
    };
    game.Frames(1);  // the game flow's main menu stops game time
    game.engine->time.SetTimeScale(1.0f);
    for (const auto& [how, set] : interruptions) {
        data->SetInGame(true);
        data->InitPlayerProperty();
        // One frame puts the interruption in the middle of the three-frame wait.
        game.Frames(1);
        set(false);
        // As many frames as the whole wait pass while the manager is off.
        game.Frames(3);
        set(true);
        data->VP = 50;
        // Just over a second, so one tick is due. The check fails if the decay stayed blocked and
        // VP is still 50, and also if a late refill set it to 80.
        game.Frames(61);
        EXPECT_LT(data->VP, 50.0f) << how;
    }
}

TEST_F(Vitals, PurchasesSaveFirstAndRefuseWithTheHintDialog) {
    // A reference to the live record, so purchases show up in it directly.
    auto& d = *data->playerData;
    EXPECT_EQ(data->GetStrengthPoints(), 200);
    d.adventurePoints = 250;
    // The price is 200, leaving 50 of the 250. The stored text must still show 250 points and step
    // 0, as the save comes before the change.
    data->AddStrength();
    EXPECT_EQ(d.adventurePoints, 50.0f);
    EXPECT_EQ(d.strengthUI, 1.0f);
    EXPECT_NE(Stored().find("\"adventurePoints\":250,"), std::string::npos);
    EXPECT_NE(Stored().find("\"strengthUI\":0,"), std::string::npos);
    EXPECT_EQ(data->GetStrengthPoints(), 400);

    data->AddStrength();  // 50 points, price 400
    EXPECT_TRUE(game.Logged("金钱不足！"));
    EXPECT_EQ(hud->Bodies("SetHitMessage").back(), "没有足够的冒险点数购买此道具！");
    UIManager* ui = MainFacade::Instance().GetManager<UIManager>(ManagerName::UIManager);
    ASSERT_NE(ui->Top(), nullptr);
    EXPECT_EQ(ui->Top(), ui->Loaded("HintPanelView"));

    // Step 8 is the cap, and 60000 points cover the price, so the cap alone can be the reason for
    // the refusal.
    d.attackUI = 8;
    d.adventurePoints = 60000;
    data->AddAttack();
    EXPECT_EQ(hud->Bodies("SetHitMessage").back(), "已经达到上限！");
    EXPECT_EQ(d.adventurePoints, 60000.0f);
    // Now both reasons apply, too few points and the cap, and the message shows which one is
    // tested first.
    d.adventurePoints = 1000;
    data->AddAttack();  // the price test comes first
    EXPECT_EQ(hud->Bodies("SetHitMessage").back(), "没有足够的冒险点数购买此道具！");
    EXPECT_EQ(d.attackUI, 8.0f);
}

TEST_F(Vitals, PricesOfAllStepsAndTheRatios) {
    int total = 0;
    // The price doubles with each step: 200, 400 and so on up to 25600, and the eight together
    // make 51000.
    for (int step = 0; step < 8; ++step) {
        data->playerData->staminaUI = static_cast<float>(step);
        total += data->GetStaminaPoints();
    }
    EXPECT_EQ(total, 51000);
    data->playerData->staminaUI = 2;
    // Two steps of the eight possible.
    EXPECT_FLOAT_EQ(data->GetStaminaRotio(), 0.25f);
    EXPECT_EQ(data->GetDamage(), 20.0f);
}

// A stored record may carry any value: the level, its threshold and the prices stay in range.
TEST_F(Vitals, HugeRecordValuesKeepLevelAndPricesInRange) {
    data->playerData->empirical = 3e12f;
    // 3e12 / 1000 would be level 3000000000, beyond a 32-bit int, so the level stops at INT32_MAX
    // and the threshold is that times 1000. The 700 added vanishes, because floats of this size
    // lie 262144 apart.
    data->AddEmpirical(700);
    EXPECT_EQ(data->playerData->leve, INT32_MAX);
    EXPECT_EQ(Texts().back(), "[2147483647, 3000000000000/2147483647000]");
    data->playerData->strengthUI = 24;  // 2^25 * 100 does not fit
    // 2^25 * 100 is 3355443200, above the 2147483647 an int can hold.
    EXPECT_EQ(data->GetStrengthPoints(), INT32_MAX);
    data->playerData->attackUI = 40;
    EXPECT_EQ(data->GetAttackPoints(), INT32_MAX);
}

TEST_F(Vitals, TheRecordIsSavedOnPauseAndAtQuit) {
    // The points are added after the save, so the store still says 0 until the pause writes 210.
    data->AddAdventurePoints(210);
    EXPECT_NE(Stored().find("\"adventurePoints\":0,"), std::string::npos);
    game.engine->SetPaused(true);
    EXPECT_NE(Stored().find("\"adventurePoints\":210,"), std::string::npos);
    game.engine->SetPaused(false);
    data->AddAdventurePoints(400);
    // 210 + 400 = 610 reaches the store only through the save at quit.
    game.engine->BroadcastQuit();
    EXPECT_NE(Stored().find("\"adventurePoints\":610,"), std::string::npos);
}

// The text has to be in the preferences before StartUp, which reads it. The caller constructs the
// game world first and passes it in.
PlayerDataManager* StartWithStored(GameWorld& game, const std::string& stored) {
    engine::Prefs().SetString(PlayerDataManager::svarPrefsName, stored);
    game.StartUp();
    return MainFacade::Instance().GetManager<PlayerDataManager>(ManagerName::PlayerDataManager);
}

// A text that gives no record starts the defaults; unless it was empty it is
// kept aside first, so the save that follows cannot lose it.
TEST(PlayerRecordLoad, StoredTextsEmptyAndBroken) {
    const std::string damagedKey = std::string(PlayerDataManager::svarPrefsName) + ".damaged";
    // Balanced brackets 300 deep: well-formed JSON, but an array and therefore no record.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    for (const std::string& stored : {std::string(), std::string("not json"), std::string("[1,2]"), deep}) {
        GameWorld game;
        testsupport::LogCapture log;
        auto* data = StartWithStored(game, stored);
        EXPECT_EQ(data->playerData->leve, 1) << stored;
        // This save replaces the broken text with the defaults, so from here on only the copy
        // under the other key can still hold it.
        data->SavePlayerData();
        if (stored.empty()) {
            EXPECT_FALSE(engine::Prefs().HasKey(damagedKey));
            continue;
        }
        // A second store opened on the same folder sees what was written there, not what the
        // running game holds in memory.
        EXPECT_EQ(engine::PreferenceStore(game.dataDir).GetString(damagedKey), stored);  // on disk at once
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, damagedKey));
    }
    GameWorld game;
    auto* data = StartWithStored(game, R"({"leve":3,"empirical":2100,"adventurePoints":630.5})");
    EXPECT_EQ(data->playerData->leve, 3);
    EXPECT_EQ(data->playerData->adventurePoints, 630.5f);
}

// One member out of range costs that member only, in this run and the next.
TEST(PlayerRecordLoad, OutOfRangeMembersKeepTheRestAcrossASave) {
    GameWorld game;
    // The level does not fit an int and 1e39 is above the largest float; each must end at its
    // type's maximum while the other two members come through unchanged.
    auto* data = StartWithStored(
        game, R"({"leve":9999999999,"empirical":2100,"adventurePoints":1e39,"strengthUI":3})");
    data->SavePlayerData();
    // Parsed from the newly saved text, so this is the record the next run would load.
    auto again = PlayerDataFromJson(engine::Prefs().GetString(PlayerDataManager::svarPrefsName));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->empirical, 2100.0f);
    EXPECT_EQ(again->strengthUI, 3.0f);
    EXPECT_EQ(again->adventurePoints, FLT_MAX);
    EXPECT_EQ(again->leve, INT32_MAX);
}

// Values the game cannot play with are mended member by member at the load, each named in a
// warning; a record already in range is left untouched.
TEST(PlayerRecordLoad, ValuesOutsideTheGamesRangeAreMendedOneByOne) {
    GameWorld game;
    testsupport::LogCapture log;
    // One record mixes values to be mended with some already in range, so a mend that touched its
    // neighbours would show.
    auto* data = StartWithStored(
        game, R"({"hp_Max":-1e30,"stamina_Max":0,"vp_Max":-1e30,"thirsty_Max":0.5,"adventurePoints":-5,)"
              R"("empirical":-2100,"leve":-7,"strengthUI_Max":-3,"attackUI_Max":4,"strengthUI":1e6,)"
              R"("attackUI":-2,"staminaUI":9,"strength":-10,"attack":12.5,"name":"kept"})");
    const PlayerData& d = *data->playerData;
    // The pointer to member lets one loop check fields of the same type against their stored keys.
    struct Mended {
        const char* key;
        float PlayerData::*member;
        float value;
    };
    // The order of mending matters for strengthUI: its cap of -3 is first raised to 1, and the
    // step of 1e6 is then held to that 1. staminaUI has no cap in the text, so 9 is held to the
    // default of 8.
    for (const Mended& m : {Mended{"hp_Max", &PlayerData::hp_Max, 1},
                            {"stamina_Max", &PlayerData::stamina_Max, 1},
                            {"vp_Max", &PlayerData::vp_Max, 1},
                            {"thirsty_Max", &PlayerData::thirsty_Max, 1},
                            {"adventurePoints", &PlayerData::adventurePoints, 0},
                            {"empirical", &PlayerData::empirical, 0},
                            {"strengthUI_Max", &PlayerData::strengthUI_Max, 1},
                            {"strengthUI", &PlayerData::strengthUI, 1},  // held to its mended cap
                            {"attackUI", &PlayerData::attackUI, 0},
                            {"staminaUI", &PlayerData::staminaUI, 8},
                            {"strength", &PlayerData::strength, 0}}) {
        EXPECT_EQ(d.*m.member, m.value) << m.key;
        // The quotes are part of the search, so a warning about "strengthUI_Max" does not pass for
        // one about "strengthUI".
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("\"") + m.key + "\"")) << m.key;
    }
    // Checked apart from the table because the level is an int, and the table's member pointers
    // are to floats.
    EXPECT_EQ(d.leve, 1);
    // In range: as stored, without a word.
    EXPECT_EQ(d.attackUI_Max, 4.0f);
    EXPECT_EQ(d.attack, 12.5f);
    EXPECT_EQ(d.name, "kept");
    for (const char* key : {"\"attackUI_Max\"", "\"attack\"", "\"name\""})
        EXPECT_FALSE(log.Contains(key)) << key;
    // A game no longer ends at its first tick.
    data->AddHP();
    // HP stops at the mended maximum of 1.
    EXPECT_EQ(data->HP, 1.0f);

    // The opposite case: a default record goes in and must come out as the same text with no
    // warning. Comparing the JSON covers every member that is written to it.
    GameWorld fresh;
    testsupport::LogCapture quiet;
    auto* whole = StartWithStored(fresh, PlayerDataToJson(PlayerData{}));
    EXPECT_EQ(PlayerDataToJson(*whole->playerData), PlayerDataToJson(PlayerData{}));
    EXPECT_EQ(quiet.Count(engine::LogLevel::Warning), 0);
}

}  // namespace
