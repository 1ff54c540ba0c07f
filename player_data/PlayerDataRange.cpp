/*
 * Brings a record's values into the range the game can work with, in place. BringIntoGameRange
 * passes each checked member to Clamp, directly or through AtLeast, and Clamp logs a warning for a
 * value it changes.
 */
#include "player_data/PlayerDataRange.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Log.h"

namespace {

std::string Text(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : "?";
}

template <class T>
void Clamp(const char* key, T& value, T lo, T hi) {
    // std::clamp requires that lo does not exceed hi. A value already in range comes back equal
    // and leaves without a log line.
    T mended = std::clamp(value, lo, hi);
    if (mended == value) return;
    engine::Log::Warning(std::string("The stored player record's \"") + key + "\" (" +
                         Text(static_cast<float>(value)) + ") is outside the game's range; read as " +
                         Text(static_cast<float>(mended)));
    value = mended;
}

void AtLeast(const char* key, float& value, float lo) {
    // The upper bound is the value itself or lo, so nothing is capped: 0.2 against 1 becomes 1,
    // while 250 stays 250.
    Clamp(key, value, lo, std::max(value, lo));
}

}  // namespace

void BringIntoGameRange(PlayerData& d) {
    // The maxima divide the bars' fills: below 1 a game would end, or draw, as nothing.
    AtLeast("hp_Max", d.hp_Max, 1.0f);
    AtLeast("stamina_Max", d.stamina_Max, 1.0f);
    AtLeast("vp_Max", d.vp_Max, 1.0f);
    AtLeast("thirsty_Max", d.thirsty_Max, 1.0f);
    AtLeast("strengthUI_Max", d.strengthUI_Max, 1.0f);
    AtLeast("attackUI_Max", d.attackUI_Max, 1.0f);
    AtLeast("staminaPowerUI_Max", d.staminaPowerUI_Max, 1.0f);
    // Caps first, so that each counter is held to its mended cap.
    Clamp("strengthUI", d.strengthUI, 0.0f, d.strengthUI_Max);
    // With a stored cap of 0 raised to 1, a counter of 5 ends at 1.
    Clamp("attackUI", d.attackUI, 0.0f, d.attackUI_Max);
    Clamp("staminaUI", d.staminaUI, 0.0f, d.staminaPowerUI_Max);
    AtLeast("adventurePoints", d.adventurePoints, 0.0f);
    AtLeast("empirical", d.empirical, 0.0f);
    AtLeast("strength", d.strength, 0.0f);
    AtLeast("attack", d.attack, 0.0f);
    // The level is an integer, so it goes to Clamp directly: -3 becomes 1, and 40 stays 40.
    Clamp("leve", d.leve, 1, std::max(d.leve, 1));
}
