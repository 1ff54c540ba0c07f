#pragma once
// The two movement axes, "Horizontal" (right +) and "Vertical" (forward +),
// each -1..1. The keyboard part (A/D or Left/Right, S/W or Down/Up; opposite
// keys cancel) eases toward its target: it climbs at `sensitivity` units per
// second while a key is held, falls back at `gravity` units per second once
// released, and snaps through zero when the direction reverses. A rate of 0
// turns the easing off. The stick part is read as it stands. Of the two the
// larger magnitude wins. A script's override replaces both until cleared.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

struct AxisSettings {
    float sensitivity = 3.0f;
    float gravity = 3.0f;
};

class Axes {
public:
    static constexpr std::string_view Horizontal = "Horizontal";
    static constexpr std::string_view Vertical = "Vertical";

    // Once per frame, with the keyboard's target (-1, 0 or 1 per axis).
    void Step(glm::vec2 keyTarget, float dt, const AxisSettings& settings);
    glm::vec2 Keyboard() const { return keys; }

    // Any name may be overridden, known or not; values are clamped to -1..1.
    void SetOverride(std::string_view name, float value);
    void ClearOverride(std::string_view name);
    void ClearOverrides() { overrides.clear(); }
    std::optional<float> Override(std::string_view name) const;

private:
    glm::vec2 keys{0.0f};
    std::map<std::string, float, std::less<>> overrides;
};

float SmoothAxis(float current, float target, float dt, const AxisSettings& settings);
// The value of larger magnitude; a tie keeps the first.
float MixAxis(float a, float b);

}  // namespace engine
