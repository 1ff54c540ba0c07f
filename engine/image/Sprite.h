#pragma once
// A picture for UI and render code: a region of an image with a pivot and a
// name. Sprites are shared and never change; code holds them as
// std::shared_ptr<const Sprite>.
//
// The region is in pixels with the image's top-left origin. The pivot is a
// fraction of the region with (0, 0) at its lower-left corner and (1, 1) at
// its upper-right, the way layout code places pictures.
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/image/Image.h"

namespace engine {

struct SettingContext;

struct Sprite {
    static constexpr glm::vec2 Centre{0.5f, 0.5f};
    static constexpr glm::vec2 LowerLeft{0.0f, 0.0f};

    std::shared_ptr<const Image> image;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    glm::vec2 pivot = Centre;
    std::string name;

    // The region as texture coordinates u0, v0, u1, v1 (top-left origin).
    glm::vec4 Uv() const;
};

// A sprite of the whole image; the pivot is clamped to 0..1. Null image: nullptr.
std::shared_ptr<const Sprite> MakeSprite(std::shared_ptr<const Image> image, glm::vec2 pivot = Sprite::Centre,
                                         std::string name = {});

// Component settings name a sprite by resource path ("UI/Icons/Coin"); null
// clears it. A path that does not load clears it too (the loader logs why).
bool ReadSetting(const nlohmann::json& j, std::shared_ptr<const Sprite>& out, const SettingContext& ctx);

}  // namespace engine
