/*
 * Checks a level's points against the ground it is played on. MapAreaOf measures the terrain as a
 * rectangle in map x and z, and KeepOnMap holds the start and the escape point against it, giving
 * back either the level unchanged or the default one.
 */
#include "game/LevelOnMap.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/NodeAccess.h"
#include "engine/core/NumberText.h"
#include "engine/core/Terrain.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

std::optional<MapArea> MapAreaOf(engine::World& world) {
    auto* terrain = world.FindComponent<engine::Terrain>(true);
    if (!terrain) return std::nullopt;
    const engine::HeightField& field = terrain->Field();
    // An axis needs two samples to span any width; with fewer, the map counts as unknown.
    if (field.samplesX < 2 || field.samplesZ < 2) return std::nullopt;
    const glm::vec3 origin = terrain->GetTransform().Position();
    const glm::vec2 corner{origin.x, origin.z};
    return MapArea{corner, corner + glm::vec2(field.Width(), field.Depth())};
}

LevelData KeepOnMap(LevelData level, const std::optional<MapArea>& map) {
    // Without a known map nothing can be judged, so the level passes unchanged.
    if (!map) return level;
    for (const auto& [key, point] : {std::pair{"start", level.start}, std::pair{"escape", level.escape}}) {
        if (map->Contains(point)) continue;
        auto text = [](glm::vec2 v) {
            return "[" + engine::ShortestText(v.x) + ", " + engine::ShortestText(v.y) + "]";
        };
        engine::Log::Warning("Level " + std::to_string(level.id) + ": Levels/Level" +
                             std::to_string(level.id) + ": \"" + key + "\" " + text(point) +
                             " lies outside the map (" + text(map->min) + " to " + text(map->max) +
                             "); a default level is played");
        // The first point found outside replaces the whole level, guards and radius included; just
        // the id is kept.
        return DefaultLevel(level.id);
    }
    return level;
}
