#pragma once
// The one binary buffer of a glTF text file as the content tools build it: views and accessors are
// appended as meshes are written, and the buffer is embedded as a data URI at the end, so that a
// model is a single file.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace toolgltf {

class GltfBuffer {
public:
    // VEC3 or VEC4 floats; positions carry their bounds (glTF requires them).
    int Vec3(const std::vector<glm::vec3>& values, bool withBounds = false);
    int Vec4(const std::vector<glm::vec4>& values);
    int Indices(const std::vector<uint16_t>& indices);
    int Indices(const std::vector<uint32_t>& indices);

    const nlohmann::json& Accessors() const { return accessors; }
    const nlohmann::json& Views() const { return views; }
    // The "buffers" array: one buffer, its bytes in a base64 data URI.
    nlohmann::json Buffers() const;

private:
    int View(const void* data, size_t size, int target);
    int Accessor(nlohmann::json accessor);

    std::vector<uint8_t> bytes;
    nlohmann::json views = nlohmann::json::array();
    nlohmann::json accessors = nlohmann::json::array();
};

}  // namespace toolgltf
