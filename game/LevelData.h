#pragma once
// What a level of "GameScene" is made of: where the predator starts, where
// the escape point stands and how close counts as reaching it, and the
// animals that guard the way. One file per level, "Levels/Level<N>":
//
//   {"start": [470, 262], "escape": [420, 380], "radius": 8,
//    "guards": [{"animal": "Wolf", "count": 2}, {"animal": "Deer", "count": 1},
//               {"animal": "Wolf", "count": 3, "at": 0.6}]}
//
// Points are map x and z; the height comes from the ground. A group with "at" (a share of the
// way, 0 to 1) stands there together as a pack; the others are spread along the way.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Resources;
}

struct LevelGuard {
    std::string animal;  // a template under "Prefab/Enemy"
    int count = 0;
    std::optional<float> at;  // where a pack stands, as a share of the way
};

struct LevelData {
    static constexpr int MaxGuards = 20;
    static constexpr float MaxRadius = 50.0f;

    int id = 1;
    glm::vec2 start{470.0f, 262.0f};
    glm::vec2 escape{470.0f, 380.0f};
    float radius = 8.0f;
    std::vector<LevelGuard> guards;

    float Distance() const;
};

// A short level close by: what a level without a sound file plays.
LevelData DefaultLevel(int id);
// Nothing, with the reason in `error`, when a member is missing or out of range.
std::optional<LevelData> ParseLevel(const nlohmann::json& j, int id, std::string& error);
// A missing or broken file is logged and gives DefaultLevel(id).
LevelData ReadLevel(engine::Resources& resources, int id);
