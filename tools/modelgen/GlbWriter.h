#pragma once
// Writes a creature as binary glTF 2.0 (.glb): a JSON chunk and one binary buffer chunk. The root
// node is named after the creature and stands on the ground between its feet; every part is a
// joint node at its pivot, and the skin's levels (finest first: "<Name>Skin", "<Name>SkinLOD1",
// ...) are meshes bound to one skin over those joints.
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/modelgen/Creature.h"
#include "tools/modelgen/SkinBuilder.h"

namespace modelgen {

struct GlbFile {
    nlohmann::json document;
    std::vector<uint8_t> buffer;

    std::vector<uint8_t> Bytes() const;
};

GlbFile WriteGlb(const Creature& creature, const std::vector<SkinMesh>& levels);

}  // namespace modelgen
