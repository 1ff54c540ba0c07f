#pragma once
// An icon description: a name and the shapes painted in order (each adds coverage, or removes it
// when marked "cut"). Reading throws std::runtime_error naming the faulty shape.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/image/Image.h"
#include "tools/icongen/Shapes.h"

namespace icongen {

constexpr int kIconSize = 128;

struct Icon {
    std::string name;
    std::vector<Shape> shapes;
};

Icon ReadIcon(const nlohmann::json& description);
// White on transparent; the alpha is the anti-aliased coverage.
engine::Image Paint(const Icon& icon, int size = kIconSize);

}  // namespace icongen
