#pragma once
// The player record: everything of the game's side that survives from one
// run to the next. Stored as one compact JSON text whose members follow the
// declaration order below.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class PlayerData {
public:
    float hp_Max = 100;
    float stamina_Max = 100;
    float vp_Max = 100;
    float thirsty_Max = 100;
    float adventurePoints = 0;
    int32_t leve = 1;
    float empirical = 0;
    std::string name;
    int32_t characterID = 0;
    int32_t pattern = 0;
    int32_t shriek = 0;
    float strengthUI_Max = 8;
    float attackUI_Max = 8;
    float staminaPowerUI_Max = 8;
    float strengthUI = 0;
    float attackUI = 0;
    float staminaUI = 0;
    float strength = 10;
    float attack = 10;
    float staminaPower = 100;
    float volume = 1;
    float sfx = 1;
    float score = 0;
    float best = 0;
    float totalVictories = 0;
};

// All 25 members in order, floats in their shortest form that reads back to
// the same 32-bit value ("100", "630.5"). A non-finite float is written as
// the nearest finite one (NaN as the member's default), so the text stays JSON.
std::string PlayerDataToJson(const PlayerData& data);
// A record from a stored text; nullopt when the text is not a JSON object
// (`error` says why). Members may be whole numbers or fractions; a missing
// member keeps its default, unknown members are ignored. A mistyped member
// keeps its default and one out of range is clamped to the nearest value of
// its type, each with a warning in the log.
std::optional<PlayerData> PlayerDataFromJson(std::string_view text, std::string& error);
std::optional<PlayerData> PlayerDataFromJson(std::string_view text);
