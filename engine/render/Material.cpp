/*
 * Fills a material from a JSON object by passing each known key to the reader for that field's
 * type. Absent keys leave the field's present value.
 */
#include "engine/render/Material.h"

#include "engine/image/Sprite.h"

namespace engine {

bool ReadSetting(const Json& j, Material& out, const SettingContext& ctx) {
    if (!j.is_object()) return false;
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        if (key == "color") {
            // &= does not short-circuit, so the remaining keys are still read after one has
            // failed.
            ok &= ReadSetting(value, out.color, ctx);
        } else if (key == "texture") {
            ok &= ReadSetting(value, out.texture, ctx);
        } else if (key == "texturePath") {
            ok &= ReadSetting(value, out.texturePath, ctx);
        } else if (key == "lit") {
            ok &= ReadSetting(value, out.lit, ctx);
        } else if (key == "transparent") {
            ok &= ReadSetting(value, out.transparent, ctx);
        } else if (key == "castShadows") {
            ok &= ReadSetting(value, out.castShadows, ctx);
        } else if (key == "receiveShadows") {
            ok &= ReadSetting(value, out.receiveShadows, ctx);
        } else {
            // An unknown key only warns and does not make the result false.
            ctx.Warn("unknown material key \"" + key + "\"");
        }
    }
    return ok;
}

}  // namespace engine
