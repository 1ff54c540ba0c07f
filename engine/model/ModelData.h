#pragma once
// A model as plain data: a node hierarchy (names, local transforms, which mesh each node draws)
// and the meshes (positions, normals, vertex colours, triangles, and for skinned meshes the joints
// and weights of every vertex), independent of any file format and of the GPU.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_precision.hpp>

namespace engine {

struct ModelVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
    glm::u16vec4 joints{0};   // into the skin's joint list; skinned meshes only
    glm::vec4 weights{0.0f};  // sum to 1 on a skinned mesh
};

struct ModelMesh {
    std::string name;
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    bool skinned = false;  // every vertex carries joints and weights
};

// The joints a skinned mesh bends with: node indices into ModelData::nodes, and for each the
// inverse of its model-space matrix in the pose the mesh was made in.
struct ModelSkin {
    std::vector<int> joints;
    std::vector<glm::mat4> inverseBind;
};

struct ModelNode {
    std::string name;
    int parent = -1;  // index into ModelData::nodes; parents come before their children
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;  // index into ModelData::meshes, -1 for none
    int skin = -1;  // index into ModelData::skins when the mesh is skinned
};

struct ModelData {
    std::vector<ModelNode> nodes;
    std::vector<ModelMesh> meshes;
    std::vector<ModelSkin> skins;
};

}  // namespace engine
