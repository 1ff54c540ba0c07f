#include "player_data/PlayerDataManager.h"

#include <charconv>
#include <cmath>

#include "app/MainFacade.h"
#include "audio/AudioManager.h"
#include "characters/PlayerManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/prefs/Prefs.h"
#include "framework/MessageValue.h"
#include "views/UIManager.h"

SW_REGISTER_COMPONENT(PlayerDataManager);

namespace {

constexpr float kVpDecay = 0.5f;
constexpr float kThirstyDecay = 0.7f;
constexpr float kRefillShare = 0.8f;
constexpr const char* kHintPanel = "HintPanelView";

}  // namespace

// --- The record ----------------------------------------------------------------

void PlayerDataManager::InitPlayerData() {
    if (playerData) return;
    engine::PreferenceStore& store = engine::Prefs();
    if (store.HasKey(svarPrefsName)) {
        std::string text = store.GetString(svarPrefsName, "");
        if (!text.empty()) {
            if (auto parsed = PlayerDataFromJson(text)) {
                playerData = *parsed;
                return;
            }
            engine::Log::Warning("The stored player record does not parse; starting from the defaults");
        }
    }
    playerData = PlayerData{};
}

void PlayerDataManager::SavePlayerData() {
    if (!playerData) return;
    engine::Prefs().SetString(svarPrefsName, PlayerDataToJson(*playerData));
}

void PlayerDataManager::OnApplicationPause(bool paused) {
    if (paused) SavePlayerData();
}

// --- Vital statistics ------------------------------------------------------------

void PlayerDataManager::Start() {
    InvokeRepeating([this] { Environmental(); }, 1.0f, 1.0f);
}

void PlayerDataManager::Environmental() {
    if (!isInGame || refillPending) return;
    SubVP(kVpDecay);
    SubThirsty(kThirstyDecay);
}

void PlayerDataManager::SetSliderValue(const std::string& sliderName, float value) {
    facade().SendMessageCommand("SetSliderValue", Framework::MessageArray{sliderName, value});
}

void PlayerDataManager::PlayerDeath(float value) {
    if (value > 0) return;
    if (PlayerManager* player = playerManager()) player->PlayerDeath();
}

void PlayerDataManager::SubHP(float Value) {
    HP = std::max(HP - Value, 0.0f);
    SetSliderValue("HP", HP / playerData->hp_Max);
    PlayerDeath(HP);
}

void PlayerDataManager::SubStamina(float Value) {
    Stamina = std::max(Stamina - Value, 0.0f);
    SetSliderValue("Stamina", Stamina / playerData->stamina_Max);
    PlayerDeath(Stamina);
}

void PlayerDataManager::SubVP(float Value) {
    VP = std::max(VP - Value, 0.0f);
    SetSliderValue("VP", VP / playerData->vp_Max);
    PlayerDeath(VP);
}

void PlayerDataManager::SubThirsty(float Value) {
    Thirsty = std::max(Thirsty - Value, 0.0f);
    SetSliderValue("Thirsty", Thirsty / playerData->thirsty_Max);
    PlayerDeath(Thirsty);
}

void PlayerDataManager::AddHP() {
    HP = playerData->hp_Max;
    SetSliderValue("HP", HP / playerData->hp_Max);
}

void PlayerDataManager::AddStamina(float Value) {
    Stamina += Value;
    if (Stamina > playerData->stamina_Max) Stamina = playerData->stamina_Max;
    SetSliderValue("Stamina", Stamina / playerData->stamina_Max);
}

void PlayerDataManager::AddVP(float Value) {
    VP += Value;
    if (VP > playerData->vp_Max) VP = playerData->vp_Max;
    SetSliderValue("VP", VP / playerData->vp_Max);
}

void PlayerDataManager::AddThirsty(float Value) {
    Thirsty += Value;
    if (Thirsty > playerData->thirsty_Max) Thirsty = playerData->thirsty_Max;
    SetSliderValue("Thirsty", Thirsty / playerData->thirsty_Max);
}

void PlayerDataManager::AddThirsty() {
    // A whole meal, without a cap: 30 of 100 becomes 130.
    Thirsty += playerData->thirsty_Max;
    SetSliderValue("Thirsty", Thirsty / playerData->thirsty_Max);
}

void PlayerDataManager::InitPlayerProperty() {
    StopAllRoutines();
    refillPending = true;
    StartRoutine(Refill());
}

engine::Routine PlayerDataManager::Refill() {
    for (int i = 0; i < 3; ++i)
        co_await engine::Wait::EndOfFrame();
    const PlayerData& d = *playerData;
    HP = d.hp_Max;
    Stamina = d.stamina_Max;
    VP = d.vp_Max * kRefillShare;
    Thirsty = d.thirsty_Max * kRefillShare;
    refillPending = false;
    SetSliderValue("HP", HP / d.hp_Max);
    SetSliderValue("Stamina", Stamina / d.stamina_Max);
    SetSliderValue("VP", VP / d.vp_Max);
    SetSliderValue("Thirsty", Thirsty / d.thirsty_Max);
    SetSliderValue("Empirical", d.empirical / static_cast<float>(d.leve * 1000));
    facade().SendMessageCommand(
        "SetEmpiricalText",
        Framework::MessageArray{std::to_string(d.leve),
                                std::to_string(d.leve * 1000) + "/" + NumberText(d.empirical)});
}

// --- Experience, points and upgrades --------------------------------------------

std::string PlayerDataManager::NumberText(float value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

void PlayerDataManager::AddEmpirical(float value) {
    SavePlayerData();
    PlayerData& d = *playerData;
    d.empirical += value;
    int32_t oldLevel = d.leve;
    // In 32-bit float: exactly 1000 is still level 1, 1000.5 is level 2.
    d.leve = static_cast<int32_t>(std::ceil(d.empirical / 1000.0f));
    if (d.leve > oldLevel) {
        if (AudioManager* audio = audioManager()) audio->PlaySFX("Level-Up");
    }
    SetSliderValue("Empirical", d.empirical / static_cast<float>(d.leve * 1000));
    facade().SendMessageCommand(
        "SetEmpiricalText",
        Framework::MessageArray{std::to_string(d.leve),
                                std::to_string(d.leve * 1000) + "/" + NumberText(d.empirical)});
}

void PlayerDataManager::AddAdventurePoints(float value) {
    SavePlayerData();
    playerData->adventurePoints += value;
}

int32_t PlayerDataManager::Price(float counter) {
    // The power is truncated to an integer before the multiplication.
    return static_cast<int32_t>(std::pow(2.0, static_cast<double>(counter) + 1.0)) * 100;
}

void PlayerDataManager::Buy(float& counter, float cap, int32_t price) {
    SavePlayerData();
    auto refuse = [this](const char* logText, const char* hint) {
        engine::Log::Info(logText);
        // The dialog exists before its text arrives.
        if (UIManager* ui = uiManager()) ui->PushPanel(kHintPanel, kHintPanel);
        facade().SendMessageCommand("SetHitMessage", std::string(hint));
    };
    if (playerData->adventurePoints < static_cast<float>(price)) {
        refuse("金钱不足！", "没有足够的冒险点数购买此道具！");
        return;
    }
    if (counter == cap) {
        refuse("已经达到上限！", "已经达到上限！");
        return;
    }
    playerData->adventurePoints -= static_cast<float>(price);
    counter += 1;
}

void PlayerDataManager::AddStrength() {
    Buy(playerData->strengthUI, playerData->strengthUI_Max, GetStrengthPoints());
}
void PlayerDataManager::AddAttack() {
    Buy(playerData->attackUI, playerData->attackUI_Max, GetAttackPoints());
}
void PlayerDataManager::AddStamina() {
    Buy(playerData->staminaUI, playerData->staminaPowerUI_Max, GetStaminaPoints());
}
