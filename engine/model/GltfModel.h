#pragma once
// Reads glTF 2.0 models (text .gltf with embedded buffers, or binary .glb) into ModelData.
// Models are content files, so everything is checked before it is used: accessors must lie
// inside their buffers, indices inside their vertices, the node graph must be a forest. Buffers
// must be embedded: a model never makes the loader read another file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/model/ModelData.h"

namespace engine {

// Limits of one model; far above any creature or prop of the game.
inline constexpr size_t ModelMaxVertices = 1u << 20;
inline constexpr size_t ModelMaxNodes = 4096;

// `bytes` is the whole file; a binary file starts with "glTF". On failure returns nothing and
// sets `error` to one line saying why.
std::optional<ModelData> ReadGltf(std::span<const uint8_t> bytes, std::string& error);

}  // namespace engine
