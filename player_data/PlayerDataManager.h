#pragma once
// The player record's owner and the simulation of the vital statistics,
// experience, levels, adventure points and upgrade purchases. It draws
// nothing: after every change it sends the bar's new fill fraction (and for
// experience the level texts) to whatever views listen.
#include <optional>
#include <string>

#include "app/base/MangerBase.h"
#include "player_data/PlayerData.h"

class PlayerDataManager : public MangerBase {
public:
    static constexpr const char* svarPrefsName = "PLAYERPREFS_PLAYERDATA";

    void OnCreate() override { InitPlayerData(); }
    void Start() override;
    void OnApplicationQuit() override { SavePlayerData(); }
    // A phone may kill a backgrounded app without a quit: keep the record then too.
    void OnApplicationPause(bool paused) override;

    // --- The record ------------------------------------------------------------
    void InitPlayerData();
    void SavePlayerData();

    // --- Vital statistics ------------------------------------------------------
    void InitPlayerProperty();
    void SetInGame(bool state) { isInGame = state; }
    void SetSliderValue(const std::string& sliderName, float value);
    void SubHP(float Value);
    void AddHP();
    // An empty bar winds the predator (PlayerStamina); it does not kill it.
    void SubStamina(float Value);
    void AddStamina(float Value);
    void SubVP(float Value);
    void AddVP(float Value);
    void SubThirsty(float Value);
    void AddThirsty(float Value);
    void AddThirsty();
    void PlayerDeath(float value);
    // The decay tick: every second of game time while in game.
    void Environmental();

    // --- Experience, points and upgrades ----------------------------------------
    void AddEmpirical(float value);
    void AddAdventurePoints(float value);
    float GetAdventurePoints() const { return playerData->adventurePoints; }
    float GetDamage() const { return playerData->attack + playerData->strength; }
    int32_t GetStrengthPoints() const { return Price(playerData->strengthUI); }
    int32_t GetAttackPoints() const { return Price(playerData->attackUI); }
    int32_t GetStaminaPoints() const { return Price(playerData->staminaUI); }
    float GetStrengthRotio() const { return playerData->strengthUI / playerData->strengthUI_Max; }
    float GetAttackRotio() const { return playerData->attackUI / playerData->attackUI_Max; }
    // What the predator can spend: the record's maximum and every stamina upgrade step.
    float StaminaMax() const { return playerData->stamina_Max + playerData->staminaUI * StaminaPerStep; }
    static constexpr float StaminaPerStep = 12.5f;
    float GetStaminaRotio() const { return playerData->staminaUI / playerData->staminaPowerUI_Max; }
    void AddStrength();
    void AddAttack();
    void AddStamina();

    // The experience number as the level text shows it (decimal, no trailing zeros).
    static std::string NumberText(float value);

    std::optional<PlayerData> playerData;
    bool isInGame = false;
    float HP = 0, Stamina = 0, VP = 0, Thirsty = 0;
    // Between a game's start and its refill the decay tick leaves the values
    // alone, so the values of the last game can never end the new one. Lifted
    // whenever the refill routine ends, finished or stopped.
    bool refillPending = false;

private:
    static int32_t Price(float counter);
    void Lower(float& stat, float maximum, const char* bar, float amount);
    void Raise(float& stat, float maximum, const char* bar, float amount);
    void SendExperience();
    void Buy(float& counter, float cap, int32_t price);
    engine::Routine Refill();
};
