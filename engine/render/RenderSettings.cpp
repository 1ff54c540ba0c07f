/*
 * Makes the scene's fog, ambient and shadow distance settings readable from data and finds the
 * ones in force. Enabled components list themselves in the global registry, and Current takes the
 * first live entry.
 */
#include "engine/render/RenderSettings.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/EnumSetting.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

bool ReadSetting(const Json& j, FogMode& out, const SettingContext&) {
    // Indexed by the enum value, so the order must follow FogMode.
    static constexpr std::array<std::string_view, 3> Names = {"None", "Linear", "Exponential"};
    return ReadEnumByName(j, out, Names);
}

SW_REGISTER_COMPONENT(RenderSettings, Field("fogMode", &RenderSettings::fogMode),
                      Field("fogColor", &RenderSettings::fogColor),
                      Field("fogStart", &RenderSettings::fogStart), Field("fogEnd", &RenderSettings::fogEnd),
                      Field("fogDensity", &RenderSettings::fogDensity),
                      Field("ambientColor", &RenderSettings::ambientColor),
                      Field("shadowDistance", &RenderSettings::shadowDistance));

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
RenderSettings::~RenderSettings() {
    // Covers a component destroyed without being disabled; after OnDisable the address is no
    // longer listed and this does nothing.
    RenderRegistry::Global().settings.Remove(this);
}

}  // namespace engine
