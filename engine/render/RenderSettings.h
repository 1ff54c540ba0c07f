#pragma once
// RenderSettings: the scene's fog, the ambient colour used when there is no
// light, how far shadows reach and how far each layer is drawn; one per scene
// (the first live one counts).
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Settings.h"

namespace engine {

enum class FogMode : uint8_t {
    None,
    Linear,       // from fogStart (no fog) to fogEnd (all fog)
    Exponential,  // exp(-fogDensity * distance)
};
// "None", "Linear", "Exponential", or the integer value.
bool ReadSetting(const Json& j, FogMode& out, const SettingContext& ctx);

class RenderSettings : public Component {
public:
    FogMode fogMode = FogMode::None;
    glm::vec3 fogColor{0.62f, 0.70f, 0.78f};
    float fogStart = 60.0f;
    float fogEnd = 300.0f;
    float fogDensity = 0.01f;
    glm::vec3 ambientColor{0.5f, 0.5f, 0.5f};
    // How far from the main camera the shadow map reaches.
    static constexpr float DefaultShadowDistance = 60.0f;
    float shadowDistance = DefaultShadowDistance;
    // Per layer, how far from the eye its renderers are drawn (0: no limit); scene data gives an
    // object of layer names, {"Enemy": 320}. See DistanceCull.
    std::array<float, Layers::Count> layerCullDistances{};

    // The first live settings, or nullptr.
    static RenderSettings* Current();

    void OnEnable() override;
    void OnDisable() override;
    ~RenderSettings() override;
};

}  // namespace engine
