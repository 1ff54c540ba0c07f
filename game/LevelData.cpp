/*
 * Loads a level in two stages: ReadLevel fetches the JSON and ParseLevel turns it into a
 * LevelData, with two helpers that check the points and the guards. A failed check writes its
 * reason into the error string passed down to it and ends the parse; ReadLevel then logs that
 * reason and falls back to the default level.
 */
#include "game/LevelData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// The result is written after the last check has passed, so a bad point leaves it as it was.
bool ReadPoint(const nlohmann::json& j, const char* key, glm::vec2& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number()) {
        error = std::string("\"") + key + "\" must be [x, z]";
        return false;
    }
    const float x = (*it)[0].get<float>();
    const float z = (*it)[1].get<float>();
    // A number too large for a float, such as 1e300, becomes infinite in the conversion, so this
    // check has to follow it.
    if (!std::isfinite(x) || !std::isfinite(z)) {
        error = std::string("\"") + key + "\" must be finite";
        return false;
    }
    out = {x, z};
    return true;
}

bool ReadGuards(const nlohmann::json& j, std::vector<LevelGuard>& out, std::string& error) {
    auto it = j.find("guards");
    // Guards are optional: without the key the list stays empty and the level still parses.
    if (it == j.end()) return true;
    if (!it->is_array()) {
        error = "\"guards\" must be a list";
        return false;
    }
    int total = 0;
    for (const auto& g : *it) {
        auto animal = g.is_object() ? g.find("animal") : g.end();
        auto count = g.is_object() ? g.find("count") : g.end();
        // The object test comes first, so the two iterators are dereferenced only when they point
        // at members of an object.
        if (!g.is_object() || animal == g.end() || !animal->is_string() ||
            animal->get<std::string>().empty() || count == g.end() || !count->is_number_integer()) {
            error = "a guard must be {\"animal\": name, \"count\": whole number}";
            return false;
        }
        const auto n = count->get<int64_t>();
        // The count is cut to 21 before it is added, so a huge value cannot overflow the int
        // total. Counts of 15 and 10 make 25 and are rejected; a count of 0 is accepted.
        total += n > 0 ? static_cast<int>(std::min<int64_t>(n, LevelData::MaxGuards + 1)) : 0;
        if (n < 0 || total > LevelData::MaxGuards) {
            error = "guard counts must be 0 to " + std::to_string(LevelData::MaxGuards) + " in all";
            return false;
        }
        std::optional<float> at;
        if (auto share = g.find("at"); share != g.end()) {
            const float t = share->is_number() ? share->get<float>() : -1.0f;
            // The negated range test also rejects NaN, for which both comparisons are false. A
            // value that is not a number became -1 above and fails here too.
            if (!(t >= 0.0f && t <= 1.0f)) {
                error = "a guard's \"at\" must be a share of the way, 0 to 1";
                return false;
            }
            at = t;
        }
        out.push_back({animal->get<std::string>(), static_cast<int>(n), at});
    }
    return true;
}

}  // namespace

float LevelData::Distance() const {
    return glm::length(escape - start);
}

LevelData DefaultLevel(int id) {
    LevelData level;
    level.id = id;
    level.guards = {{"Deer", 2, std::nullopt}, {"Wolf", 1, std::nullopt}};
    return level;
}

std::optional<LevelData> ParseLevel(const nlohmann::json& j, int id, std::string& error) {
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    LevelData level;
    level.id = id;
    if (!ReadPoint(j, "start", level.start, error) || !ReadPoint(j, "escape", level.escape, error))
        return std::nullopt;
    auto radius = j.find("radius");
    if (radius != j.end()) {
        const float r = radius->is_number() ? radius->get<float>() : -1.0f;
        // A radius of 0 fails and 50 passes; without the key the default of 8 stays.
        if (!(r > 0.0f && r <= LevelData::MaxRadius)) {
            error = "\"radius\" must be above 0 and at most 50";
            return std::nullopt;
        }
        level.radius = r;
    }
    if (!ReadGuards(j, level.guards, error)) return std::nullopt;
    return level;
}

LevelData ReadLevel(engine::Resources& resources, int id) {
    const std::string path = "Levels/Level" + std::to_string(id);
    auto json = resources.LoadJson(path);
    if (!json) {
        engine::Log::Warning("Level " + std::to_string(id) + ": " + path +
                             " is missing or broken; a default level is played");
        return DefaultLevel(id);
    }
    std::string error;
    if (auto level = ParseLevel(*json, id, error)) return *level;
    engine::Log::Warning("Level " + std::to_string(id) + ": " + path + ": " + error +
                         "; a default level is played");
    return DefaultLevel(id);
}
