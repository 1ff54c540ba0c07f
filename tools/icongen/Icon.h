#pragma once
// An icon description: a name and the shapes painted in order (each adds coverage, or removes it
// when marked "cut"). Reading throws std::runtime_error naming the faulty shape.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/image/Image.h"
#include "tools/icongen/Shapes.h"

namespace icongen {

constexpr int IconSize = 128;

// An app icon's ground: a rounded square of one colour under the white shapes, so the icon reads
// on any desktop background.
struct Plate {
    glm::vec3 color{0.0f};  // 0..255
    float radius = 0.0f;
    float margin = 0.0f;
};

struct Icon {
    std::string name;
    std::vector<Shape> shapes;
    std::optional<Plate> plate;
    // An app icon is painted once for each of these sizes (UI icons: empty, painted at IconSize).
    std::vector<int> sizes;
};

Icon ReadIcon(const nlohmann::json& description);
// White on transparent, or on the plate; the alpha is the anti-aliased coverage.
engine::Image Paint(const Icon& icon, int size = IconSize);

}  // namespace icongen
