#pragma once
// Where an installed game finds its resources: beside <prefix>/bin/sabrewild,
// in <prefix>/share/sabrewild/ (generated-assets/ first, then assets/), so one
// build runs from any prefix, an unpacked package included. A binary run from
// its build folder finds no such folder and keeps the build's own roots.
#include <filesystem>
#include <vector>

namespace engine {

// The roots of an install whose binary is in binaryDir; empty when it is not one.
std::vector<std::filesystem::path> InstalledAssetRoots(const std::filesystem::path& binaryDir);
// The folder of the running binary; empty when the system cannot tell.
std::filesystem::path BinaryDirectory();

}  // namespace engine
