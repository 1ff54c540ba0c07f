#include "engine/render/QualityLevel.h"

#include <array>

namespace engine {
namespace {

// Low is for phones that struggle: no shadows, a short view, coarse meshes early. Medium keeps the
// shadow distance: a shorter one would give finer texels, and fewer casters would turn coarse.
constexpr std::array<QualitySettings, 3> Levels = {{
    {false, 0, 0.0f, 0.6f, 0.5f, 4, 0},
    {true, 1024, 1.0f, 0.8f, 0.75f, 2, 2},
    {true, 2048, 1.0f, 1.0f, 1.0f, 1, 4},
}};

struct Current {
    QualityLevel level = DefaultQualityLevel;
    QualitySettings settings = Levels[static_cast<size_t>(DefaultQualityLevel)];
};

Current& State() {
    static Current current;
    return current;
}

}  // namespace

QualitySettings SettingsOf(QualityLevel level) {
    return Levels[static_cast<size_t>(QualityFromInt(static_cast<int>(level)))];
}

std::string_view QualityName(QualityLevel level) {
    static constexpr std::array<std::string_view, 3> Names = {"Low", "Medium", "High"};
    return Names[static_cast<size_t>(QualityFromInt(static_cast<int>(level)))];
}

QualityLevel QualityFromInt(int value, QualityLevel fallback) {
    if (value < 0 || value >= static_cast<int>(Levels.size())) return fallback;
    return static_cast<QualityLevel>(value);
}

QualityLevel CurrentQuality() {
    return State().level;
}

const QualitySettings& CurrentQualitySettings() {
    return State().settings;
}

void SetQuality(QualityLevel level) {
    Current& c = State();
    c.level = QualityFromInt(static_cast<int>(level));
    c.settings = Levels[static_cast<size_t>(c.level)];
}

}  // namespace engine
