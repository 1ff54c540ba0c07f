/*
 * Reads a sprite setting from JSON, passing a string to LoadSprite as the resource path.
 */
#include "engine/core/Settings.h"
#include "engine/image/Sprite.h"
#include "engine/image/SpriteLibrary.h"

namespace engine {

bool ReadSetting(const Json& j, std::shared_ptr<const Sprite>& out, const SettingContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    // Other JSON types are refused and leave `out` unchanged.
    if (!j.is_string()) return false;
    out = LoadSprite(j.get<std::string>());
    if (!out) ctx.Warn("no sprite \"" + j.get<std::string>() + "\"");
    return true;
}

}  // namespace engine
