#pragma once
// Writes world meshes as one glTF 2.0 text file (buffer embedded): a root node with one child per
// part, every part in world coordinates, so that a Model at the origin places them where they
// belong and each part is culled on its own bounds.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/worldgen/Geometry.h"

namespace worldgen {

using NamedMesh = std::pair<std::string, const WorldMesh*>;

nlohmann::json WriteWorldGltf(const std::string& rootName, const std::vector<NamedMesh>& parts);

}  // namespace worldgen
