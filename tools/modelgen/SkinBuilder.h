#pragma once
// One continuous skin for a creature: the surface where its blobs meet, each part's blobs joined
// to the others with a smooth union, taken off a grid (so a coarser grid gives a coarser level of
// the same surface), with every vertex bound to the joints of the parts it lies on. Joins are part
// of the one surface, so no joint can open a gap whatever it turns. Horns (fangs, tusks, antlers)
// keep their own tube meshes, rigid on their part's joint.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

#include "tools/modelgen/Creature.h"

namespace modelgen {

struct SkinVertex {
    glm::vec3 position;  // model space, in the pose the creature is described in
    glm::vec3 normal;
    glm::vec3 color;
    glm::u16vec4 joints{0};  // part indices
    glm::vec4 weights{0.0f};
};

struct SkinMesh {
    std::vector<SkinVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

// The grid step of the finest level: the creature's own, or a fiftieth of its height.
float FinestCell(const Creature& creature);
// `cell` the grid step; levels coarser than `finest` swell a little, so thin legs stay.
SkinMesh BuildSkin(const Creature& creature, float cell, float finest);

}  // namespace modelgen
