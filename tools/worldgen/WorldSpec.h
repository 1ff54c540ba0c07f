#pragma once
// The description of a map: its relief, its water, its plant and rock cover, its landmarks and
// start points, read from a JSON file so that the map can be reshaped without touching code.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace worldgen {

struct Relief {
    glm::vec4 plain{200, 200, 800, 800};  // x0, z0, x1, z1 of the low ground
    float plainHeight = 3.0f;
    float plainUndulation = 1.5f;  // the plain's swell above and below plainHeight
    float plainFeature = 110.0f;
    float hillHeight = 30.0f;
    float hillFeature = 140.0f;
    float hillStart = 10.0f;  // distance beyond the plain's edge where hills begin
    float hillFull = 140.0f;
    float rimHeight = 140.0f;
    float rimFeature = 90.0f;
    float rimStart = 110.0f;
    float rimFull = 200.0f;
    float southScale = 0.3f;  // hills and rim south of the plain, for the view from the south
};

struct Mound {
    glm::vec2 center{0.0f};
    float radius = 40.0f;
    float height = 20.0f;
};

struct Lake {
    std::string name;
    glm::vec2 center{0.0f};
    glm::vec2 radii{40.0f};
    float depth = 0.55f;  // at the middle, below the surface (the water's wadeDepth at most)
};

struct River {
    std::string name;
    std::vector<glm::vec2> points;  // smoothed through these
    float width = 10.0f;
    float depth = 0.5f;  // along the course, below the surface (the water's wadeDepth at most)
    float bank = 20.0f;  // how far the valley walls reach beyond the water
};

struct Water {
    float level = 0.8f;
    glm::vec3 deep{0.25f, 0.5f, 0.56f};
    glm::vec3 rim{0.55f, 0.75f, 0.74f};
    float alpha = 0.8f;
    // The deepest any water runs: less than the smallest animal stands tall, so every creature
    // wades on the bed with its back out, and a camera above a creature never dips under.
    float wadeDepth = 0.55f;
    std::vector<Lake> lakes;
    std::vector<River> rivers;
};

struct GroundColours {
    glm::vec3 grassA{0.43f, 0.6f, 0.24f}, grassB{0.61f, 0.71f, 0.32f}, dry{0.72f, 0.65f, 0.42f};
    glm::vec3 wet{0.31f, 0.46f, 0.2f}, mud{0.5f, 0.45f, 0.32f}, hill{0.36f, 0.5f, 0.23f};
    glm::vec3 rock{0.54f, 0.52f, 0.47f}, peak{0.8f, 0.79f, 0.76f};
    float rockHeight = 70.0f;  // rock takes over above this, whatever the slope
    float peakHeight = 120.0f;
};

// Trees or rocks placed at random around a centre or over an area.
struct Cover {
    std::string kind;      // "conifer", "broadleaf", "mixed", "rock"
    glm::vec4 area{0.0f};  // x0, z0, x1, z1 (when radius is 0)
    glm::vec2 center{0.0f};
    float radius = 0.0f;
    int count = 0;
    float minScale = 0.8f, maxScale = 1.3f;
    float maxHeight = 1e9f;  // of the ground
};

struct Landmark {
    std::string kind;  // "giantTree", "rockArch", "standingStones"
    glm::vec2 position{0.0f};
    float yaw = 0.0f;
    float scale = 1.0f;
};

struct StartPoint {
    std::string name;
    glm::vec2 position{0.0f};
};

struct WorldSpec {
    std::string name;
    float size = 1000.0f;
    float cellSize = 4.0f;
    uint32_t seed = 1;
    Relief relief;
    std::vector<Mound> mounds;
    Water water;
    GroundColours colours;
    std::vector<Cover> cover;
    std::vector<Landmark> landmarks;
    std::vector<StartPoint> startPoints;
};

// Throws nlohmann::json::exception on a malformed description (the tool stops the build).
WorldSpec ReadWorldSpec(const nlohmann::json& j);

}  // namespace worldgen
