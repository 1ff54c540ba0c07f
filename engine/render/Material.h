#pragma once
// How a mesh is shaded. In scene data: "material": {"color": [r, g, b, a],
// "texture": "Textures/Bark" (loaded with the scene) or "texturePath" (loaded
// on first draw), "lit": true, "transparent": false, "castShadows": true,
// "receiveShadows": true}.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Settings.h"
#include "engine/image/Sprite.h"

namespace engine {

struct Material {
    glm::vec4 color{1.0f};
    // The texture, multiplied by the colour; when empty, texturePath (a
    // resource path) is loaded on first draw.
    std::shared_ptr<const Sprite> texture;
    std::string texturePath;
    bool lit = true;
    // Blended with the colour's alpha, drawn after opaque objects, far to near.
    bool transparent = false;
    bool castShadows = true;
    bool receiveShadows = true;
};

bool ReadSetting(const Json& j, Material& out, const SettingContext& ctx);

}  // namespace engine
