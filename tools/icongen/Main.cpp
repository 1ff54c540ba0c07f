// Paints every icon described in a folder into the game's resources:
//   icongen <descriptions folder> <output root>
// writes <output root>/UI/Icons/<Name>.png, white shapes on transparent ground, tinted in the game
// by the Image colour. The output depends only on the descriptions and this program.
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
    const fs::path folder = root / "UI" / "Icons";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return engine::SavePng(icongen::Paint(icon), folder / (icon.name + ".png")) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return toolmain::BuildEveryDescription(argc, argv, "icongen", Build);
}
