#include "player_data/PlayerData.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace {

std::string FloatText(float value) {
    // "-0" would read back as the integer 0.
    if (value == 0.0f && std::signbit(value)) return "-0.0";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

// One table drives both directions, so the member order cannot drift.
template <class Visitor>
void VisitMembers(PlayerData& d, Visitor&& v) {
    v("hp_Max", d.hp_Max);
    v("stamina_Max", d.stamina_Max);
    v("vp_Max", d.vp_Max);
    v("thirsty_Max", d.thirsty_Max);
    v("adventurePoints", d.adventurePoints);
    v("leve", d.leve);
    v("empirical", d.empirical);
    v("name", d.name);
    v("characterID", d.characterID);
    v("pattern", d.pattern);
    v("shriek", d.shriek);
    v("strengthUI_Max", d.strengthUI_Max);
    v("attackUI_Max", d.attackUI_Max);
    v("staminaPowerUI_Max", d.staminaPowerUI_Max);
    v("strengthUI", d.strengthUI);
    v("attackUI", d.attackUI);
    v("staminaUI", d.staminaUI);
    v("strength", d.strength);
    v("attack", d.attack);
    v("staminaPower", d.staminaPower);
    v("volume", d.volume);
    v("sfx", d.sfx);
    v("score", d.score);
    v("best", d.best);
    v("totalVictories", d.totalVictories);
}

struct Writer {
    std::string out = "{";
    bool first = true;
    void Key(const char* key) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += key;
        out += "\":";
    }
    void operator()(const char* key, float& v) {
        Key(key);
        out += FloatText(v);
    }
    void operator()(const char* key, int32_t& v) {
        Key(key);
        out += std::to_string(v);
    }
    void operator()(const char* key, std::string& v) {
        Key(key);
        out += nlohmann::json(v).dump();
    }
};

struct Reader {
    const nlohmann::json& j;
    void operator()(const char* key, float& v) {
        auto it = j.find(key);
        if (it != j.end() && it->is_number()) v = it->get<float>();
    }
    void operator()(const char* key, int32_t& v) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_number_integer()) {
            v = it->get<int32_t>();
        } else if (it->is_number_float()) {
            v = static_cast<int32_t>(it->get<double>());
        }
    }
    void operator()(const char* key, std::string& v) {
        auto it = j.find(key);
        if (it != j.end() && it->is_string()) v = it->get<std::string>();
    }
};

}  // namespace

std::string PlayerDataToJson(const PlayerData& data) {
    PlayerData copy = data;
    Writer w;
    VisitMembers(copy, w);
    w.out += '}';
    return w.out;
}

std::optional<PlayerData> PlayerDataFromJson(std::string_view text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    PlayerData data;
    Reader r{j};
    VisitMembers(data, r);
    return data;
}
