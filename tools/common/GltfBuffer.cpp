/*
 * Collects mesh data into one byte buffer and builds the glTF JSON that describes it. Typed
 * methods copy their values in through View, then record an accessor that refers to that view, and
 * return the accessor's index for use in the rest of the document. Buffers comes last, since it
 * encodes the bytes gathered so far.
 */
#include "tools/common/GltfBuffer.h"

#include <cstring>

#include "engine/image/Base64.h"

namespace toolgltf {
namespace {

constexpr int Float = 5126;
constexpr int UnsignedShort = 5123;
constexpr int UnsignedInt = 5125;
constexpr int ArrayBuffer = 34962;
constexpr int ElementArrayBuffer = 34963;

}  // namespace

int GltfBuffer::View(const void* data, size_t size, int target) {
    // Every view starts on four bytes, as float and index accessors need.
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
    // Taken after the padding: with 6 bytes stored, two zeros are added and the view starts at 8.
    // The padding belongs to no view's length.
    const size_t offset = bytes.size();
    bytes.resize(offset + size);
    std::memcpy(bytes.data() + offset, data, size);
    views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}, {"target", target}});
    return static_cast<int>(views.size()) - 1;
}

int GltfBuffer::Accessor(nlohmann::json accessor) {
    accessors.push_back(std::move(accessor));
    return static_cast<int>(accessors.size()) - 1;
}

int GltfBuffer::Vec3(const std::vector<glm::vec3>& values, bool withBounds) {
    const int view = View(values.data(), values.size() * sizeof(glm::vec3), ArrayBuffer);
    nlohmann::json a = {
        {"bufferView", view}, {"componentType", Float}, {"count", values.size()}, {"type", "VEC3"}};
    if (withBounds && !values.empty()) {
        // Bounds are kept per component, so lo and hi need not be points of the mesh. Starting
        // from the first value requires a non-empty list, hence the check above.
        glm::vec3 lo = values.front(), hi = values.front();
        for (const glm::vec3& v : values) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        a["min"] = {lo.x, lo.y, lo.z};
        a["max"] = {hi.x, hi.y, hi.z};
    }
    return Accessor(std::move(a));
}

int GltfBuffer::Vec4(const std::vector<glm::vec4>& values) {
    const int view = View(values.data(), values.size() * sizeof(glm::vec4), ArrayBuffer);
    return Accessor(
        {{"bufferView", view}, {"componentType", Float}, {"count", values.size()}, {"type", "VEC4"}});
}

int GltfBuffer::Indices(const std::vector<uint16_t>& indices) {
    // Three 16-bit indices take 6 bytes, an odd fit that the next View call pads.
    const int view = View(indices.data(), indices.size() * sizeof(uint16_t), ElementArrayBuffer);
    return Accessor({{"bufferView", view},
                     {"componentType", UnsignedShort},
                     {"count", indices.size()},
                     {"type", "SCALAR"}});
}

int GltfBuffer::Indices(const std::vector<uint32_t>& indices) {
    const int view = View(indices.data(), indices.size() * sizeof(uint32_t), ElementArrayBuffer);
    return Accessor({{"bufferView", view},
                     {"componentType", UnsignedInt},
                     {"count", indices.size()},
                     {"type", "SCALAR"}});
}

nlohmann::json GltfBuffer::Buffers() const {
    // An array with one entry, matching the buffer index 0 written into the views. The data is
    // embedded as a data URI, so no separate binary file is needed.
    return {{{"byteLength", bytes.size()},
             {"uri", "data:application/octet-stream;base64," + engine::Base64Encode(bytes)}}};
}

}  // namespace toolgltf
