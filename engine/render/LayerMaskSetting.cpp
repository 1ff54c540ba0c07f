/*
 * Reads a layer mask from an integer, one of two fixed words or a list of names, which are
 * combined bit by bit.
 */
#include "engine/render/LayerMaskSetting.h"

namespace engine {

bool ReadLayerMask(const Json& j, LayerMask& out, const SettingContext& ctx) {
    if (j.is_number_integer()) {
        out = static_cast<LayerMask>(j.get<int64_t>());
        return true;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "Everything") {
            out = Layers::All;
            return true;
        }
        if (s == "Nothing") {
            out = 0;
            return true;
        }
    }
    if (!j.is_array()) return false;
    // Collected apart from out, so a list that fails halfway leaves the caller's mask as it was.
    LayerMask mask = 0;
    for (const auto& item : j) {
        if (!item.is_string()) return false;
        int layer = Layers::NameToLayer(item.get<std::string>());
        if (layer < 0) {
            // An unknown name costs only its own bit; the read still succeeds.
            ctx.Warn("unknown layer \"" + item.get<std::string>() + "\" in a layer mask");
            continue;
        }
        mask |= Layers::Bit(layer);
    }
    out = mask;
    return true;
}

}  // namespace engine
