#include "player_data/PlayerDataManager.h"

#include <cmath>

#include "app/base/GameFacade.h"
#include "audio/AudioManager.h"
#include "characters/PlayerManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Routine.h"
#include "engine/prefs/Prefs.h"
#include "framework/MessageValue.h"
#include "player_data/NumberRange.h"
#include "player_data/PlayerDataRange.h"
#include "views/UIManager.h"

SW_REGISTER_COMPONENT(PlayerDataManager);

namespace {

constexpr float kVpDecay = 0.5f;
constexpr float kThirstyDecay = 0.7f;
constexpr float kRefillShare = 0.8f;
constexpr const char* kHintPanel = "HintPanelView";
constexpr const char* kDamagedSuffix = ".damaged";

}  // namespace

// --- The record ----------------------------------------------------------------

void PlayerDataManager::InitPlayerData() {
    if (playerData) return;
    engine::PreferenceStore& store = engine::Prefs();
    if (store.HasKey(svarPrefsName)) {
        std::string text = store.GetString(svarPrefsName, "");
        if (!text.empty()) {
            std::string error;
            if (auto parsed = PlayerDataFromJson(text, error)) {
                playerData = *parsed;
                BringIntoGameRange(*playerData);
                return;
            }
            // The next save overwrites the record: keep the text where it can be recovered.
            const std::string damagedKey = std::string(svarPrefsName) + kDamagedSuffix;
            store.SetString(damagedKey, text);
            store.Save();
            engine::Log::Warning("The stored player record does not parse (" + error + "); kept under \"" +
                                 damagedKey + "\", starting from the defaults");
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

// The four statistics share their steps: lower to no less than 0, report the
// bar, die at 0; raise to no more than the maximum, report the bar.
void PlayerDataManager::Lower(float& stat, float maximum, const char* bar, float amount) {
    stat = std::max(stat - amount, 0.0f);
    SetSliderValue(bar, stat / maximum);
    PlayerDeath(stat);
}

void PlayerDataManager::Raise(float& stat, float maximum, const char* bar, float amount) {
    stat += amount;
    if (stat > maximum) stat = maximum;
    SetSliderValue(bar, stat / maximum);
}

void PlayerDataManager::SubHP(float Value) {
    Lower(HP, playerData->hp_Max, "HP", Value);
}
void PlayerDataManager::SubStamina(float Value) {
    Stamina = std::max(Stamina - Value, 0.0f);
    SetSliderValue("Stamina", Stamina / StaminaMax());
}
void PlayerDataManager::SubVP(float Value) {
    Lower(VP, playerData->vp_Max, "VP", Value);
}
void PlayerDataManager::SubThirsty(float Value) {
    Lower(Thirsty, playerData->thirsty_Max, "Thirsty", Value);
}

void PlayerDataManager::AddHP() {
    HP = playerData->hp_Max;
    SetSliderValue("HP", HP / playerData->hp_Max);
}

void PlayerDataManager::AddStamina(float Value) {
    Raise(Stamina, StaminaMax(), "Stamina", Value);
}
void PlayerDataManager::AddVP(float Value) {
    Raise(VP, playerData->vp_Max, "VP", Value);
}
void PlayerDataManager::AddThirsty(float Value) {
    Raise(Thirsty, playerData->thirsty_Max, "Thirsty", Value);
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

namespace {

// Lifts the decay guard however the refill ends: done, stopped with its node,
// restarted, or dropped with its owner (which may be gone by then).
struct RefillGuard {
    engine::Handle<PlayerDataManager> owner;
    explicit RefillGuard(PlayerDataManager* m) : owner(m) {}
    RefillGuard(const RefillGuard&) = delete;
    RefillGuard& operator=(const RefillGuard&) = delete;
    ~RefillGuard() {
        if (PlayerDataManager* m = owner.Get()) m->refillPending = false;
    }
};

}  // namespace

engine::Routine PlayerDataManager::Refill() {
    RefillGuard guard{this};
    for (int i = 0; i < 3; ++i)
        co_await engine::Wait::EndOfFrame();
    const PlayerData& d = *playerData;
    HP = d.hp_Max;
    Stamina = StaminaMax();
    VP = d.vp_Max * kRefillShare;
    Thirsty = d.thirsty_Max * kRefillShare;
    SetSliderValue("HP", HP / d.hp_Max);
    SetSliderValue("Stamina", Stamina / StaminaMax());
    SetSliderValue("VP", VP / d.vp_Max);
    SetSliderValue("Thirsty", Thirsty / d.thirsty_Max);
    SendExperience();
}

// --- Experience, points and upgrades --------------------------------------------

// The experience bar (total against the level's upper threshold) and the level texts.
void PlayerDataManager::SendExperience() {
    const PlayerData& d = *playerData;
    // 64 bits: any 32-bit level times 1000 fits.
    const int64_t threshold = int64_t{d.leve} * 1000;
    SetSliderValue("Empirical", d.empirical / static_cast<float>(threshold));
    facade().SendMessageCommand(
        "SetEmpiricalText", Framework::MessageArray{std::to_string(d.leve), NumberText(d.empirical) + "/" +
                                                                                std::to_string(threshold)});
}

std::string PlayerDataManager::NumberText(float value) {
    return engine::DecimalText(value);
}

void PlayerDataManager::AddEmpirical(float value) {
    SavePlayerData();
    PlayerData& d = *playerData;
    d.empirical += value;
    int32_t oldLevel = d.leve;
    // In 32-bit float: exactly 1000 is still level 1, 1000.5 is level 2.
    // Clamped: a stored experience may be far beyond the last 32-bit level.
    d.leve = ClampToInt32(std::ceil(d.empirical / 1000.0f), oldLevel);
    if (d.leve > oldLevel) {
        if (AudioManager* audio = audioManager()) audio->PlaySFX("Level-Up");
    }
    SendExperience();
}

void PlayerDataManager::AddAdventurePoints(float value) {
    SavePlayerData();
    playerData->adventurePoints += value;
}

int32_t PlayerDataManager::Price(float counter) {
    // The power is truncated to an integer before the multiplication. A stored
    // counter can be any number: beyond 32 bits the price stays at the largest.
    double power = std::trunc(std::pow(2.0, static_cast<double>(counter) + 1.0));
    return ClampToInt32(power * 100.0);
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
