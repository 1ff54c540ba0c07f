#pragma once

#include <filesystem>

namespace testsupport {

// tests/fixtures in the source tree.
std::filesystem::path FixturesDir();
// The build folder (the game binary, generated assets).
std::filesystem::path BinaryDir();

}  // namespace testsupport
