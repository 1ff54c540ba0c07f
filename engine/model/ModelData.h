#pragma once
// A model as plain data: a node hierarchy (names, local transforms, which mesh each node draws)
// and the meshes (positions, normals, vertex colours, triangles), independent of any file format
// and of the GPU.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct ModelVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
};

struct ModelMesh {
    std::string name;
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

struct ModelNode {
    std::string name;
    int parent = -1;  // index into ModelData::nodes; parents come before their children
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;  // index into ModelData::meshes, -1 for none
};

struct ModelData {
    std::vector<ModelNode> nodes;
    std::vector<ModelMesh> meshes;
};

}  // namespace engine
