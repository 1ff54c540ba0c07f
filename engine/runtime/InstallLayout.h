#pragma once
// Where an installed game finds its resources: beside <prefix>/bin/<name>,
// in <prefix>/share/<name>/ (generated-assets/ first, then assets/), so one
// build runs from any prefix, an unpacked package included. A binary run from
// its build folder finds no such folder and keeps the build's own roots.
#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

// The roots of an install of appName whose binary is in binaryDir; empty when it is not one.
std::vector<std::filesystem::path> InstalledAssetRoots(const std::filesystem::path& binaryDir,
                                                       std::string_view appName);
// The folder of the running binary; empty when the system cannot tell.
std::filesystem::path BinaryDirectory();

}  // namespace engine
