// Builds every creature described in a folder into the game's resources:
//   modelgen <descriptions folder> <output root>
// writes <output root>/Models/<Name>.glb and <output root>/Animations/<Name>/<Clip>.json.
// The output depends only on the descriptions and this program.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/common/ToolMain.h"
#include "tools/modelgen/Clips.h"
#include "tools/modelgen/Creature.h"
#include "tools/modelgen/GlbWriter.h"
#include "tools/modelgen/SkinBuilder.h"

namespace fs = std::filesystem;

namespace {

// Grid steps of the skin's levels, in steps of the finest: each a few pixels across where the
// renderer takes the level up (SkinnedLevelOfDetail).
constexpr float LevelCells[] = {1.0f, 2.0f, 3.5f, 6.0f};

bool WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out) return true;
    std::fprintf(stderr, "modelgen: cannot write %s\n", file.string().c_str());
    return false;
}

int Build(const nlohmann::json& description, const fs::path& root) {
    modelgen::Creature creature = modelgen::ReadCreature(description);
    const float finest = modelgen::FinestCell(creature);
    std::vector<modelgen::SkinMesh> levels;
    for (float step : LevelCells)
        levels.push_back(modelgen::BuildSkin(creature, finest * step, finest));
    if (!WriteBytes(root / "Models" / (creature.name + ".glb"), modelgen::WriteGlb(creature, levels).Bytes()))
        return 1;
    // A text model of the same name would be found first.
    std::error_code ec;
    fs::remove(root / "Models" / (creature.name + ".gltf"), ec);
    // The tool owns the clip folder of each creature: stale clips would still be listed.
    const fs::path clips = root / "Animations" / creature.name;
    fs::remove_all(clips, ec);
    for (const modelgen::ClipSpec& clip : creature.clips) {
        if (!toolmain::WriteText(clips / (clip.name + ".json"), modelgen::MakeClip(creature, clip).dump(1)))
            return 1;
    }
    glm::vec3 size = creature.BoundsMax() - creature.BoundsMin();
    std::string triangles;
    for (const modelgen::SkinMesh& level : levels)
        triangles += (triangles.empty() ? "" : " / ") + std::to_string(level.indices.size() / 3);
    std::printf("modelgen: %s: %zu joints, %s triangles, %.2f x %.2f x %.2f, %zu clips\n",
                creature.name.c_str(), creature.parts.size(), triangles.c_str(), size.x, size.y, size.z,
                creature.clips.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return toolmain::BuildEveryDescription(argc, argv, "modelgen", Build);
}
