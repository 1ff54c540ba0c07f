#pragma once
// The player's quality choice and what each level costs: shadows and their map size, how far things
// are drawn, how near meshes turn coarse, how often the minimap redraws, and the multisampling the
// platform asks of the window. One level for the process; the renderer reads it every frame, so a
// change shows on the next frame. Storing it between runs is the caller's (QualityPreference).
#include <cstdint>
#include <string_view>

namespace engine {

enum class QualityLevel : uint8_t {
    Low = 0,
    Medium = 1,
    High = 2,
};

struct QualitySettings {
    bool shadows = true;
    int shadowMapSize = 2048;          // the largest map; the renderer sizes it for the view below this
    float shadowDistanceScale = 1.0f;  // of the scene's shadowDistance
    float drawDistanceScale = 1.0f;    // of every cull distance
    float detailDistanceScale = 1.0f;  // of every level-of-detail distance
    int minimapInterval = 1;           // frames per minimap picture, at least (a scene may ask for more)
    int msaaSamples = 4;               // samples per pixel of the window (read once, at its creation)
};

inline constexpr QualityLevel DefaultQualityLevel = QualityLevel::High;

QualitySettings SettingsOf(QualityLevel level);
// "Low", "Medium", "High".
std::string_view QualityName(QualityLevel level);
// A stored or typed integer; anything out of range gives fallback.
QualityLevel QualityFromInt(int value, QualityLevel fallback = DefaultQualityLevel);

QualityLevel CurrentQuality();
const QualitySettings& CurrentQualitySettings();
void SetQuality(QualityLevel level);

}  // namespace engine
