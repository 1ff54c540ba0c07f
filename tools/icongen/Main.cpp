// Paints every icon described in a folder into the game's resources:
//   icongen <descriptions folder> <output root>
// writes <output root>/UI/Icons/<Name>.png, white shapes on transparent ground, tinted in the game
// by the Image colour; a description with "sizes" is an app icon for the desktop, written as
// <output root>/AppIcon/<N>x<N>/<Name>.png for each size. The output depends only on the
// descriptions and this program.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/image/PngWriter.h"
#include "tools/common/ToolMain.h"
#include "tools/icongen/Icon.h"

namespace fs = std::filesystem;

namespace {

int Build(const nlohmann::json& description, const fs::path& root) {
    icongen::Icon icon = icongen::ReadIcon(description);
    if (!icon.sizes.empty()) {
        for (int size : icon.sizes) {
            const fs::path folder = root / "AppIcon" / (std::to_string(size) + "x" + std::to_string(size));
            std::error_code ec;
            fs::create_directories(folder, ec);
            if (!engine::SavePng(icongen::Paint(icon, size), folder / (icon.name + ".png"))) return 1;
        }
        return 0;
    }
    const fs::path folder = root / "UI" / "Icons";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return engine::SavePng(icongen::Paint(icon), folder / (icon.name + ".png")) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return toolmain::BuildEveryDescription(argc, argv, "icongen", Build);
}
