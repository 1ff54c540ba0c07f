// Builds every creature described in a folder into the game's resources:
//   modelgen <descriptions folder> <output root>
// writes <output root>/Models/<Name>.gltf and <output root>/Animations/<Name>/<Clip>.json.
// The output depends only on the descriptions and this program.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/common/ToolMain.h"
#include "tools/modelgen/Clips.h"
#include "tools/modelgen/Creature.h"
#include "tools/modelgen/GltfWriter.h"

namespace fs = std::filesystem;

namespace {

int Build(const nlohmann::json& description, const fs::path& root) {
    modelgen::Creature creature = modelgen::ReadCreature(description);
    if (!toolmain::WriteText(root / "Models" / (creature.name + ".gltf"),
                             modelgen::WriteGltf(creature).dump()))
        return 1;
    // The tool owns the clip folder of each creature: stale clips would still be listed.
    const fs::path clips = root / "Animations" / creature.name;
    std::error_code ec;
    fs::remove_all(clips, ec);
    for (const modelgen::ClipSpec& clip : creature.clips) {
        if (!toolmain::WriteText(clips / (clip.name + ".json"), modelgen::MakeClip(creature, clip).dump(1)))
            return 1;
    }
    size_t triangles = 0;
    for (const auto& part : creature.parts)
        triangles += part.mesh.indices.size() / 3;
    glm::vec3 size = creature.BoundsMax() - creature.BoundsMin();
    std::printf("modelgen: %s: %zu parts, %zu triangles, %.2f x %.2f x %.2f, %zu clips\n",
                creature.name.c_str(), creature.parts.size(), triangles, size.x, size.y, size.z,
                creature.clips.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return toolmain::BuildEveryDescription(argc, argv, "modelgen", Build);
}
