#pragma once
// The figures that make the ten levels a ramp, read from the level files and the map as built:
// the way, the hunters on guard and the water a player passes on the way.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "game/LevelData.h"

namespace ramp {

// Water this close to the way is a drinking place a player passes: a few strides aside.
constexpr float NearWater = 10.0f;
// A hunter runs at the predator; the templates say so with this enemy type.
constexpr int HunterType = 1;

// A "Water" trigger volume of the map (the predator drinks inside one), on the ground.
struct DrinkingPlace {
    glm::vec2 centre{0.0f};
    glm::vec2 half{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};

    float DistanceTo(glm::vec2 p) const {
        const glm::vec3 local = glm::inverse(turn) * glm::vec3(p.x - centre.x, 0.0f, p.y - centre.y);
        const glm::vec2 out = glm::max(glm::abs(glm::vec2(local.x, local.z)) - half, glm::vec2(0.0f));
        return glm::length(out);
    }
};

inline const nlohmann::json* Child(const nlohmann::json& node, const std::string& name) {
    auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return nullptr;
    for (const auto& c : *children)
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

// The trigger volumes under "ENV/Water" of the map's template.
inline std::vector<DrinkingPlace> DrinkingPlaces(engine::Resources& resources) {
    std::vector<DrinkingPlace> places;
    auto map = resources.LoadJson("World/Main");
    const nlohmann::json* water = map ? Child(*map, "Water") : nullptr;
    if (!water) return places;
    for (const auto& v : water->value("children", nlohmann::json::array())) {
        if (v.value("layer", "") != "Water") continue;
        for (const auto& c : v.value("components", nlohmann::json::array())) {
            if (c.value("type", "") != "BoxCollider" || !c.value("isTrigger", false)) continue;
            const auto p = v["position"];
            const auto s = c["size"];
            const float yaw = v.contains("rotation") ? v["rotation"][1].get<float>() : 0.0f;
            places.push_back({{p[0].get<float>(), p[2].get<float>()},
                              {s[0].get<float>() / 2, s[2].get<float>() / 2},
                              engine::QuatFromEuler({0.0f, yaw, 0.0f})});
        }
    }
    return places;
}

// Metres of the straight way from the start to the escape point within NearWater of a drinking
// place, taken a metre at a time.
inline float WaterOnTheWay(const LevelData& level, const std::vector<DrinkingPlace>& places) {
    const int steps = std::max(1, static_cast<int>(std::ceil(level.Distance())));
    const float step = level.Distance() / static_cast<float>(steps);
    float wet = 0.0f;
    for (int i = 0; i < steps; ++i) {
        const glm::vec2 p = glm::mix(level.start, level.escape, (static_cast<float>(i) + 0.5f) / steps);
        const bool near = std::any_of(places.begin(), places.end(),
                                      [&](const DrinkingPlace& d) { return d.DistanceTo(p) <= NearWater; });
        wet += near ? step : 0.0f;
    }
    return wet;
}

struct Hunters {
    int count = 0;
    float health = 0.0f;  // all of their health together
    int biggestPack = 0;  // the most that stand together (one spread hunter stands alone)
};

// The animal's "EnemyManager" in its template: nothing when it has none.
inline const nlohmann::json* EnemyOf(const nlohmann::json& node) {
    if (auto components = node.find("components"); components != node.end() && components->is_array())
        for (const auto& c : *components)
            if (c.value("type", "") == "EnemyManager") return &c;
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const auto& child : *children)
            if (const nlohmann::json* e = EnemyOf(child)) return e;
    return nullptr;
}

inline Hunters HuntersOf(const LevelData& level, engine::Resources& resources) {
    Hunters h;
    for (const auto& g : level.guards) {
        auto animal = resources.LoadJson("Prefab/Enemy/" + g.animal);
        const nlohmann::json* enemy = animal ? EnemyOf(*animal) : nullptr;
        if (!enemy || enemy->value("enemyType", 0) != HunterType || g.count == 0) continue;
        h.count += g.count;
        h.health += enemy->value("hp", 0.0f) * static_cast<float>(g.count);
        h.biggestPack = std::max(h.biggestPack, g.at ? g.count : 1);
    }
    return h;
}

// "2 deer, 3 wolf (pack), 1 mammoth": the guards as the README's table names them.
inline std::string GuardsText(const LevelData& level) {
    std::string text;
    for (const auto& g : level.guards) {
        if (!text.empty()) text += ", ";
        std::string name = g.animal;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        text += std::to_string(g.count) + " " + name;
        if (g.at) text += " (pack)";
    }
    return text;
}

}  // namespace ramp
