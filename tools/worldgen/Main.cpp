// Builds every map described in a folder into the game's resources:
//   worldgen <descriptions folder> <output root>
// writes, for a map called Name, <output root>/World/{Name,NameHeights}.json (the template a scene
// places and the terrain's heights) and <output root>/Models/World/Name{Ground,Flora,Landmarks,
// Water}.gltf. The output depends only on the descriptions and this program.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tools/common/ToolMain.h"
#include "tools/worldgen/Flora.h"
#include "tools/worldgen/GltfOut.h"
#include "tools/worldgen/Ground.h"
#include "tools/worldgen/SceneOut.h"

namespace fs = std::filesystem;

namespace {

// Ground chunks and plant tiles: small enough to cull, large enough to keep draws few; the ground's
// far chunks draw coarser levels of themselves.
constexpr int ChunkCells = 48;
constexpr int GroundLevels = 3;
constexpr float TileSize = 200.0f;

bool WriteModel(const fs::path& root, const std::string& path, const std::string& name,
                const std::vector<worldgen::NamedMesh>& parts) {
    return toolmain::WriteText(root / (path + ".gltf"), worldgen::WriteWorldGltf(name, parts).dump());
}

int Build(const nlohmann::json& description, const fs::path& root) {
    const worldgen::WorldSpec spec = worldgen::ReadWorldSpec(description);
    const worldgen::ReliefModel relief(spec);
    const engine::HeightField field = relief.Sample();
    const worldgen::WorldPaths paths(spec.name);

    const auto ground = worldgen::BuildGround(spec, relief, field, ChunkCells, GroundLevels);
    const auto water = worldgen::BuildWater(spec, relief);
    const worldgen::Flora flora = worldgen::BuildFlora(spec, relief, TileSize);

    std::vector<worldgen::NamedMesh> groundParts, waterParts, floraParts, landmarkParts;
    for (size_t i = 0; i < ground.size(); ++i) {
        groundParts.emplace_back("Chunk" + std::to_string(i), &ground[i].mesh);
        for (size_t k = 0; k < ground[i].coarser.size(); ++k)
            groundParts.emplace_back("Chunk" + std::to_string(i) + "_Lod" + std::to_string(k + 1),
                                     &ground[i].coarser[k]);
    }
    for (size_t i = 0; i < water.size(); ++i)
        waterParts.emplace_back("Sheet" + std::to_string(i), &water[i]);
    for (const auto& tile : flora.tiles) {
        floraParts.emplace_back(tile.name, &tile.mesh);
        // The game's LodGroup pairs "Tile_3_4_Lod1" with "Tile_3_4".
        for (size_t k = 0; k < tile.coarser.size(); ++k) {
            if (!tile.coarser[k].Empty())
                floraParts.emplace_back(tile.name + "_Lod" + std::to_string(k + 1), &tile.coarser[k]);
        }
    }
    for (const auto& mark : flora.landmarks)
        landmarkParts.emplace_back(mark.name, &mark.mesh);

    bool ok = toolmain::WriteText(root / (paths.heights + ".json"), worldgen::WriteHeights(field).dump()) &&
              toolmain::WriteText(root / "World" / (spec.name + ".json"),
                                  worldgen::WriteWorldTemplate(spec, relief, field, flora).dump(1)) &&
              WriteModel(root, paths.ground, spec.name + "Ground", groundParts) &&
              WriteModel(root, paths.water, spec.name + "Water", waterParts) &&
              WriteModel(root, paths.flora, spec.name + "Flora", floraParts) &&
              WriteModel(root, paths.landmarks, spec.name + "Landmarks", landmarkParts);
    if (!ok) return 1;
    std::printf(
        "worldgen: %s: %d x %d samples, heights %.1f to %.1f, %zu ground chunks, %d trees, %d rocks, "
        "%zu plant tiles, %zu landmarks\n",
        spec.name.c_str(), field.samplesX, field.samplesZ, field.MinHeight(), field.MaxHeight(),
        ground.size(), flora.trees, flora.rocks, flora.tiles.size(), flora.landmarks.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return toolmain::BuildEveryDescription(argc, argv, "worldgen", Build);
}
