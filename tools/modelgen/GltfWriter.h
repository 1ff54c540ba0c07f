#pragma once
// Writes a creature as a glTF 2.0 text file with its one buffer embedded (a data URI), so that a
// model is a single file an artist can replace by exporting another.
#include <nlohmann/json.hpp>

#include "tools/modelgen/Creature.h"

namespace modelgen {

// The root node is named after the creature and sits on the ground between its feet; every part is
// a node at its joint, with its mesh (positions, normals, vertex colours) in the joint's frame.
nlohmann::json WriteGltf(const Creature& creature);

}  // namespace modelgen
