#pragma once
// The coat the predator wears in the game: the coat in use in the skin shop
// ("CurrentTovelSkinNum", absent: the first) tints every part of its model
// when the scene starts. Coat 0 is the natural coat.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class CoatSkin : public engine::Component {
public:
    static constexpr const char* CurrentSkinKey = "CurrentTovelSkinNum";

    // One tint per coat id, multiplied with the model's colours.
    std::vector<glm::vec4> coats;
    // The coat applied, or -1 when the stored id has no tint.
    int worn = -1;

protected:
    void Start() override;
};
