/*
 * Converts the player record to JSON text and back. VisitMembers walks one table of keys and
 * member pointers; Writer or Reader is passed in as the visitor, and the member's type picks the
 * overload that handles it. Writing appends to a single string, while reading starts from a
 * default record and overwrites only the members it finds usable, so one bad member does not lose
 * the others.
 */
#include "player_data/PlayerData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "player_data/NumberRange.h"

namespace {

std::string FloatText(float value) {
    // "-0" would read back as the integer 0.
    if (value == 0.0f && std::signbit(value)) return "-0.0";
    char buf[32];
    // Without a precision, to_chars gives the shortest text that reads back to the same float, so
    // 630.5 stays 630.5. The buffer holds any float in this form.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

// One table drives both directions, so the member order cannot drift.
template <class Visitor>
void VisitMembers(Visitor&& v) {
    // The keys are the stored format: a renamed one is no longer found in old records, and its
    // member falls back to the default. A new member needs its line here to be saved or read.
    v("hp_Max", &PlayerData::hp_Max);
    v("stamina_Max", &PlayerData::stamina_Max);
    v("vp_Max", &PlayerData::vp_Max);
    v("thirsty_Max", &PlayerData::thirsty_Max);
    v("adventurePoints", &PlayerData::adventurePoints);
    v("leve", &PlayerData::leve);
    v("empirical", &PlayerData::empirical);
    v("name", &PlayerData::name);
    v("characterID", &PlayerData::characterID);
    v("pattern", &PlayerData::pattern);
    v("shriek", &PlayerData::shriek);
    v("strengthUI_Max", &PlayerData::strengthUI_Max);
    v("attackUI_Max", &PlayerData::attackUI_Max);
    v("staminaPowerUI_Max", &PlayerData::staminaPowerUI_Max);
    v("strengthUI", &PlayerData::strengthUI);
    v("attackUI", &PlayerData::attackUI);
    v("staminaUI", &PlayerData::staminaUI);
    v("strength", &PlayerData::strength);
    v("attack", &PlayerData::attack);
    v("staminaPower", &PlayerData::staminaPower);
    v("volume", &PlayerData::volume);
    v("sfx", &PlayerData::sfx);
    v("score", &PlayerData::score);
    v("best", &PlayerData::best);
    v("totalVictories", &PlayerData::totalVictories);
}

const PlayerData Defaults{};

struct Writer {
    const PlayerData& data;
    std::string out = "{";
    bool first = true;
    void Key(const char* key) {
        // The comma goes before each member but the first, so none is left before the closing
        // brace.
        if (!first) out += ',';
        first = false;
        out += '"';
        out += key;
        out += "\":";
    }
    void operator()(const char* key, float PlayerData::*m) {
        Key(key);
        // Infinity or NaN would make the whole text unreadable at the next start.
        out += FloatText(NearestFiniteFloat(data.*m).value_or(Defaults.*m));
    }
    void operator()(const char* key, int32_t PlayerData::*m) {
        Key(key);
        out += std::to_string(data.*m);
    }
    void operator()(const char* key, std::string PlayerData::*m) {
        Key(key);
        // dump adds the quotes and escapes, so a name containing a quote keeps the text valid.
        out += nlohmann::json(data.*m).dump();
    }
};

// Each member on its own: one that is mistyped or out of range is brought
// into range (or keeps its default) with a warning, and the rest still count.
struct Reader {
    const nlohmann::json& j;
    PlayerData& data;

    static void Warn(const char* key, const nlohmann::json& value, const std::string& outcome) {
        engine::Log::Warning(std::string("The stored player record's \"") + key + "\" (" + value.dump() +
                             ") " + outcome);
    }
    void operator()(const char* key, float PlayerData::*m) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_number()) {
            Warn(key, *it, "is not a number; it keeps its default");
            return;
        }
        double stored = it->get<double>();
        std::optional<float> value = NearestFiniteFloat(stored);
        if (!value) return;
        // The same limit at which NearestFiniteFloat clamps, so the warning comes exactly when the
        // value was replaced by the largest float, as with 1e39.
        if (std::fabs(stored) >= FloatRoundsToInfinity)
            Warn(key, *it, "is out of range; read as " + FloatText(*value));
        data.*m = *value;
    }
    void operator()(const char* key, int32_t PlayerData::*m) {
        auto it = j.find(key);
        if (it == j.end()) return;
        constexpr int64_t lo = std::numeric_limits<int32_t>::min();
        constexpr int64_t hi = std::numeric_limits<int32_t>::max();
        int32_t value = 0;
        bool inRange = true;
        // Must come before is_number_integer, which is also true for unsigned values. A stored
        // 3000000000 is compared unsigned and becomes 2147483647 with a warning.
        if (it->is_number_unsigned()) {
            auto stored = it->get<uint64_t>();
            inRange = stored <= static_cast<uint64_t>(hi);
            value = inRange ? static_cast<int32_t>(stored) : static_cast<int32_t>(hi);
        } else if (it->is_number_integer()) {
            auto stored = it->get<int64_t>();
            inRange = stored >= lo && stored <= hi;
            value = static_cast<int32_t>(std::clamp(stored, lo, hi));
        } else if (it->is_number_float()) {
            double stored = it->get<double>();
            // The limits are one wider because the fraction is cut off: 2147483647.5 reads as
            // 2147483647 without a warning, while 2147483648.0 warns.
            inRange = stored > static_cast<double>(lo) - 1.0 && stored < static_cast<double>(hi) + 1.0;
            value = ClampToInt32(stored, data.*m);
        } else {
            Warn(key, *it, "is not a number; it keeps its default");
            return;
        }
        if (!inRange) Warn(key, *it, "is out of range; read as " + std::to_string(value));
        data.*m = value;
    }
    void operator()(const char* key, std::string PlayerData::*m) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_string()) {
            data.*m = it->get<std::string>();
        } else {
            Warn(key, *it, "is not a text; it keeps its default");
        }
    }
};

}  // namespace

std::string PlayerDataToJson(const PlayerData& data) {
    Writer w{data};
    VisitMembers(w);
    w.out += '}';
    return w.out;
}

std::optional<PlayerData> PlayerDataFromJson(std::string_view text, std::string& error) {
    std::optional<nlohmann::json> j = engine::ReadJson(text, error);
    if (!j) return std::nullopt;
    // A text such as [1] or 5 is valid JSON but has no members to look up.
    if (!j->is_object()) {
        error = "the text is not a JSON object";
        return std::nullopt;
    }
    PlayerData data;
    // Reader only holds references, so the parsed JSON and the record must outlive it; both last
    // until the return.
    Reader r{*j, data};
    VisitMembers(r);
    return data;
}

// For callers that do not need the reason for a failure; it is dropped here.
std::optional<PlayerData> PlayerDataFromJson(std::string_view text) {
    std::string error;
    return PlayerDataFromJson(text, error);
}
