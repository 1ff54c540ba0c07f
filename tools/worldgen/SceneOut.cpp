#include "tools/worldgen/SceneOut.h"

#include <cmath>

namespace worldgen {
namespace {

using nlohmann::json;

json Vec(glm::vec3 v) {
    // Rounded: the template is read by people too.
    auto r = [](float x) { return std::round(x * 100.0f) / 100.0f; };
    return {r(v.x), r(v.y), r(v.z)};
}

json ModelNode(const std::string& name, const char* layer, const std::string& model, json material) {
    // The extra braces around the component make an array with one object in it; without them the
    // JSON would hold a bare object.
    return {{"name", name},
            {"layer", layer},
            {"components", {{{"type", "Model"}, {"model", model}, {"material", std::move(material)}}}}};
}

// Yaw is in degrees about the vertical axis. The size is in the box's own axes, so for a river
// piece x runs across the flow and z along it.
json Trigger(const std::string& name, glm::vec3 centre, float yaw, glm::vec3 size) {
    return {{"name", name},
            {"layer", "Water"},
            {"position", Vec(centre)},
            {"rotation", {0, std::round(yaw * 10.0f) / 10.0f, 0}},
            {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec(size)}}}}};
}

// Where plant tiles turn to their coarser levels (metres from the eye to a tile's nearest edge):
// inside the first a tile is under the player's nose, past the second the fog has begun to hide it.
constexpr float PlantLodNear = 150.0f;
constexpr float PlantLodFar = 380.0f;

// Where ground chunks do the same: a chunk's coarser level takes every second, then every fourth
// sample inside it (the edge keeps all), 8 and 16 metres apart where a metre is a pixel or less.
constexpr float GroundLodNear = 100.0f;
constexpr float GroundLodFar = 250.0f;

// River volumes follow the smoothed course in pieces about this long.
constexpr float RiverPiece = 24.0f;

}  // namespace

WorldPaths::WorldPaths(const std::string& name)
    : heights("World/" + name + "Heights"),
      ground("Models/World/" + name + "Ground"),
      flora("Models/World/" + name + "Flora"),
      landmarks("Models/World/" + name + "Landmarks"),
      water("Models/World/" + name + "Water") {}

json WriteWorldTemplate(const WorldSpec& spec, const ReliefModel& relief, const engine::HeightField& field,
                        const Flora& flora) {
    const WorldPaths paths(spec.name);
    const float level = spec.water.level;
    json children = json::array();
    children.push_back(
        {{"name", "Terrain"},
         {"layer", "Ground"},
         {"components",
          {{{"type", "Terrain"}, {"heightsResource", paths.heights}}, {{"type", "TerrainCollider"}}}}});
    json ground = ModelNode("Ground", "Ground", paths.ground, {{"castShadows", false}});
    ground["components"].push_back({{"type", "LodGroup"}, {"distances", {GroundLodNear, GroundLodFar}}});
    children.push_back(ground);
    json plants = ModelNode("Flora", "Decoration", paths.flora, json::object());
    plants["components"].push_back({{"type", "LodGroup"}, {"distances", {PlantLodNear, PlantLodFar}}});
    children.push_back(plants);

    json landmarks = ModelNode("Landmarks", "Decoration", paths.landmarks, json::object());
    json solids = json::array();
    for (const Solid& s : flora.solids) {
        solids.push_back({{"name", s.name},
                          {"position", Vec(s.place.position + glm::vec3(0, s.place.scale.y * 0.5f, 0))},
                          {"rotation", {0, s.place.yaw, 0}},
                          {"components", {{{"type", "BoxCollider"}, {"size", Vec(s.place.scale)}}}}});
    }
    landmarks["children"] = solids;
    children.push_back(landmarks);

    json surface = ModelNode("WaterSurface", "Water", paths.water,
                             {{"transparent", true}, {"castShadows", false}, {"receiveShadows", true}});
    surface["components"].push_back({{"type", "WaterLevel"}, {"level", level}});
    children.push_back(surface);
    json water = json::array();
    const float low = level - 3.0f, height = TriggerAbove + 3.0f;
    for (const Lake& lake : spec.water.lakes) {
        water.push_back(Trigger(lake.name, {lake.center.x, low + height * 0.5f, lake.center.y}, 0.0f,
                                {lake.radii.x * 2.0f, height, lake.radii.y * 2.0f}));
    }
    for (size_t k = 0; k < relief.RiverPaths().size(); ++k) {
        const auto& path = relief.RiverPaths()[k];
        const River& river = spec.water.rivers[k];
        size_t from = 0;
        int piece = 0;
        for (size_t i = 1; i < path.size(); ++i) {
            float length = glm::length(path[i] - path[from]);
            if (length < RiverPiece && i + 1 < path.size()) continue;
            glm::vec2 d = path[i] - path[from], mid = (path[i] + path[from]) * 0.5f;
            float yaw = glm::degrees(std::atan2(d.x, d.y));
            water.push_back(Trigger(river.name + std::to_string(piece++), {mid.x, low + height * 0.5f, mid.y},
                                    yaw, {river.width + 4.0f, height, length + 2.0f}));
            from = i;
        }
    }
    children.push_back({{"name", "Water"}, {"children", water}});

    json points = json::array();
    for (const StartPoint& p : spec.startPoints) {
        // On the ground, so the predator lands where it is put instead of dropping into the game.
        float y = std::max(field.Sample(p.position.x, p.position.y), level) + StandClearance;
        points.push_back({{"name", p.name}, {"position", Vec({p.position.x, y, p.position.y})}});
    }
    children.push_back({{"name", "InitPoint"}, {"children", points}});
    return {{"name", "ENV"}, {"children", children}};
}

json WriteHeights(const engine::HeightField& field) {
    json heights = json::array();
    // Values keep the field's own order, rounded to thousandths to shorten the text.
    for (float h : field.heights)
        heights.push_back(std::round(h * 1000.0f) / 1000.0f);
    return {{"samplesX", field.samplesX},
            {"samplesZ", field.samplesZ},
            {"cellSize", field.cellSize},
            {"heights", heights}};
}

}  // namespace worldgen
