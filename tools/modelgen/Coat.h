#pragma once
// The colouring rules of one part: a base colour, a belly colour underneath, a dorsal colour along
// the top, bands along the part's long axis and a scatter of spots. Rules are plain data read from
// the creature description, so a coat is changed without touching code.
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "tools/modelgen/MeshBuilder.h"

namespace modelgen {

struct Band {
    int axis = 2;       // in the shape's own [-1, 1] frame
    float from = 0.5f;  // the band covers from .. to on that axis
    float to = 1.0f;
    glm::vec3 color{1.0f};
};

struct Coat {
    glm::vec3 base{0.5f};
    bool hasUnder = false;
    glm::vec3 under{1.0f};
    bool hasBack = false;
    glm::vec3 back{0.0f};
    float backWidth = 0.35f;  // of the part's width
    std::vector<Band> bands;
    bool hasSpots = false;
    glm::vec3 spots{0.0f};
    float spotScale = 0.25f;      // world units between spot centres
    float spotAmount = 0.25f;     // share of the surface
    glm::vec3 spotStretch{1.0f};  // a spot this many times longer along each axis: [1, 6, 1] streaks
    float seed = 0.0f;            // so that mirrored parts get their own pattern

    glm::vec3 Colour(const SurfacePoint& p) const;
};

// "#RRGGBB" or a name from `palette`.
glm::vec3 ReadColour(const nlohmann::json& value, const nlohmann::json& palette);
Coat ReadCoat(const nlohmann::json& part, const nlohmann::json& palette, const Coat* inherited);

}  // namespace modelgen
