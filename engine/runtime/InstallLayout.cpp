#include "engine/runtime/InstallLayout.h"

#include <SDL2/SDL.h>

namespace engine {

std::vector<std::filesystem::path> InstalledAssetRoots(const std::filesystem::path& binaryDir,
                                                       std::string_view appName) {
    if (binaryDir.empty() || appName.empty()) return {};
    std::error_code ec;
    const std::filesystem::path share = (binaryDir / ".." / "share" / appName).lexically_normal();
    if (!std::filesystem::is_directory(share / "assets", ec)) return {};
    std::vector<std::filesystem::path> roots;
    if (std::filesystem::is_directory(share / "generated-assets", ec))
        roots.push_back(share / "generated-assets");
    roots.push_back(share / "assets");
    return roots;
}

std::filesystem::path BinaryDirectory() {
    // Follows the link of the running process, so a symlink to the binary still finds the install.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

}  // namespace engine
