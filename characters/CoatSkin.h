#pragma once
// The coat the predator wears in the game: the coat in use ("CurrentTovelSkinNum",
// absent: the first) tints every part of its model when the scene starts. Coat 0
// is the natural coat. The coat shop's coats keep their ids there; a rare coat
// of the video shop is stored from RareCoatBase on, so the ids never meet.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class CoatSkin : public engine::Component {
public:
    static constexpr const char* CurrentSkinKey = "CurrentTovelSkinNum";
    static constexpr int RareCoatBase = 100;

    // What "CurrentTovelSkinNum" holds while the rare coat `rareId` is worn.
    static constexpr int RareCoatId(int rareId) { return RareCoatBase + rareId; }

    // One tint per coat id, multiplied with the model's colours.
    std::vector<glm::vec4> coats;
    // One tint per rare coat id: frost, gold, shadow, blood red.
    std::vector<glm::vec4> rareCoats{{1.7f, 2.0f, 2.4f, 1.0f},
                                     {1.6f, 1.3f, 0.5f, 1.0f},
                                     {0.3f, 0.3f, 0.33f, 1.0f},
                                     {1.5f, 0.45f, 0.4f, 1.0f}};
    // The coat applied (a coat-shop id or a RareCoatId), or -1 when the stored id has no tint.
    int worn = -1;

protected:
    void Start() override;
};
