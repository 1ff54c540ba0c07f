/*
 * Reads scene-wide fog, ambient, shadow and cull distance settings from scene data and finds the
 * instance in force. Enabled instances register themselves in a global list, and Current picks the
 * first one still alive.
 */
#include "engine/render/RenderSettings.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/EnumSetting.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

bool ReadSetting(const Json& j, FogMode& out, const SettingContext&) {
    static constexpr std::array<std::string_view, 3> Names = {"None", "Linear", "Exponential"};
    return ReadEnumByName(j, out, Names);
}

namespace {

// {"Enemy": 320, "Decoration": 900}: an unknown layer or a negative distance refuses the whole object.
FieldInfo LayerDistancesField(std::string name, std::array<float, Layers::Count> RenderSettings::*member) {
    return FieldInfo{std::move(name), [member](Component& c, const Json& j, const SettingContext&) {
                         auto* settings = dynamic_cast<RenderSettings*>(&c);
                         if (!settings || !j.is_object()) return false;
                         // Filled aside and copied only at the end, so a refused object leaves the
                         // old distances untouched. Layers not named become 0 rather than keeping
                         // their previous value: {"Enemy": 320} resets all the others.
                         std::array<float, Layers::Count> read{};
                         for (const auto& [layerName, value] : j.items()) {
                             const int layer = Layers::NameToLayer(layerName);
                             // The lookup result is tested before it is used as an index.
                             if (layer < 0 || !value.is_number() || value.get<double>() < 0.0) return false;
                             read[static_cast<size_t>(layer)] = value.get<float>();
                         }
                         settings->*member = read;
                         return true;
                     }};
}

}  // namespace

SW_REGISTER_COMPONENT(RenderSettings, Field("fogMode", &RenderSettings::fogMode),
                      Field("fogColor", &RenderSettings::fogColor),
                      Field("fogStart", &RenderSettings::fogStart), Field("fogEnd", &RenderSettings::fogEnd),
                      Field("fogDensity", &RenderSettings::fogDensity),
                      Field("ambientColor", &RenderSettings::ambientColor),
                      Field("shadowDistance", &RenderSettings::shadowDistance),
                      LayerDistancesField("layerCullDistances", &RenderSettings::layerCullDistances));

// Earliest enabled wins; disabling and re-enabling an instance moves it behind the others. Returns
// null when none is live, so callers must check.
RenderSettings* RenderSettings::Current() {
    for (const auto& h : RenderRegistry::Global().settings.Items()) {
        if (RenderSettings* s = h.Get()) return s;
    }
    return nullptr;
}

void RenderSettings::OnEnable() {
    RenderRegistry::Global().settings.Add(this);
}
void RenderSettings::OnDisable() {
    RenderRegistry::Global().settings.Remove(this);
}
// Removal here drops the entry even if the component was never disabled; a second removal does
// nothing.
RenderSettings::~RenderSettings() {
    RenderRegistry::Global().settings.Remove(this);
}

}  // namespace engine
