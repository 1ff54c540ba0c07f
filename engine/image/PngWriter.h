#pragma once
// Saving images as PNG (screenshots, generated pictures). Failures are logged
// with the reason and the file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/image/Image.h"

namespace engine {

// The PNG file's bytes; nullopt for an empty image or an encoder failure.
std::optional<std::vector<uint8_t>> EncodePng(const Image& image);
// Writes the whole file or nothing: the data goes to a temporary file that
// replaces `file` when complete.
bool SavePng(const Image& image, const std::filesystem::path& file);

}  // namespace engine
