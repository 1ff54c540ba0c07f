/*
 * Makes sprites that cover a whole image and converts a sprite's pixel region to texture
 * coordinates.
 */
#include "engine/image/Sprite.h"

#include <algorithm>

namespace engine {

glm::vec4 Sprite::Uv() const {
    if (!image || image->Empty()) return {0.0f, 0.0f, 1.0f, 1.0f};
    const glm::vec2 size(image->Width(), image->Height());
    // With x = 32 and w = 16 in an image 64 wide, u runs from 0.5 to 0.75.
    return {x / size.x, y / size.y, (x + w) / size.x, (y + h) / size.y};
}

std::shared_ptr<const Sprite> MakeSprite(std::shared_ptr<const Image> image, glm::vec2 pivot,
                                         std::string name) {
    if (!image) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->w = image->Width();
    sprite->h = image->Height();
    sprite->pivot = glm::clamp(pivot, glm::vec2(0.0f), glm::vec2(1.0f));
    sprite->name = std::move(name);
    sprite->image = std::move(image);
    return sprite;
}

}  // namespace engine
