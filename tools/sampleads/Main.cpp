// Paints the sample ad pictures of the desktop host:
//   sampleads <descriptions folder> <output root>
// writes <output root>/Channel/Ads/<name>.png. A description gives the size, a vertical gradient
// and discs drawn over it:
//   {"name": "Big", "width": 640, "height": 320, "top": [r, g, b], "bottom": [r, g, b],
//    "discs": [[x, y, radius, [r, g, b, a]], ...]}   (colours 0..255, positions in pixels)
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/image/Image.h"
#include "engine/image/PngWriter.h"
#include "tools/common/ToolMain.h"

namespace fs = std::filesystem;

namespace {

glm::vec4 Colour(const nlohmann::json& j) {
    if (!j.is_array() || j.size() < 3) throw std::runtime_error("a colour is [r, g, b] or [r, g, b, a]");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
            j.size() > 3 ? j[3].get<float>() : 255.0f};
}

engine::Image Paint(const nlohmann::json& d) {
    const int w = d.at("width").get<int>(), h = d.at("height").get<int>();
    if (w <= 0 || h <= 0 || w > 2048 || h > 2048) throw std::runtime_error("size out of range");
    const glm::vec4 top = Colour(d.at("top")), bottom = Colour(d.at("bottom"));
    std::vector<glm::vec4> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const glm::vec4 c = glm::mix(top, bottom, h > 1 ? static_cast<float>(y) / (h - 1) : 0.0f);
        std::fill_n(pixels.begin() + static_cast<ptrdiff_t>(y) * w, w, c);
    }
    for (const auto& disc : d.value("discs", nlohmann::json::array())) {
        const float cx = disc.at(0).get<float>(), cy = disc.at(1).get<float>(), r = disc.at(2).get<float>();
        const glm::vec4 c = Colour(disc.at(3));
        for (int y = std::max(0, static_cast<int>(cy - r - 1)); y < std::min(h, static_cast<int>(cy + r + 2));
             ++y) {
            for (int x = std::max(0, static_cast<int>(cx - r - 1));
                 x < std::min(w, static_cast<int>(cx + r + 2)); ++x) {
                // One pixel of soft edge keeps the discs smooth.
                const float cover =
                    std::clamp(r - std::hypot(x + 0.5f - cx, y + 0.5f - cy) + 0.5f, 0.0f, 1.0f);
                glm::vec4& p = pixels[static_cast<size_t>(y) * w + x];
                p = glm::mix(p, c, cover * c.w / 255.0f);
            }
        }
    }
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const glm::vec4 p = pixels[static_cast<size_t>(y) * w + x];
            image.SetPixel(x, y, glm::u8vec4(glm::round(glm::vec3(p)), 255));
        }
    }
    return image;
}

int Build(const nlohmann::json& d, const fs::path& root) {
    const fs::path folder = root / "Channel" / "Ads";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return engine::SavePng(Paint(d), folder / (d.at("name").get<std::string>() + ".png")) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return toolmain::BuildEveryDescription(argc, argv, "sampleads", Build);
}
