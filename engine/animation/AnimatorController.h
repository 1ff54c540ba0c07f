#pragma once
// An animator controller: parameters, states (a clip or a 1D blend of clips
// by a float parameter), a default state and transitions. Loaded once and
// shared; per-instance values (parameters, playback) live in the Animator.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class ParameterType { Float, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultValue = 0.0f;
};

struct BlendMotion {
    int clip = -1;  // index into AnimatorController::clips
    float threshold = 0.0f;
};

struct AnimatorState {
    // Faster is no animation any more, only work: a step would cross thousands of passes.
    static constexpr float MaxSpeed = 100.0f;

    std::string name;
    int clip = -1;            // a plain clip state, or -1
    int blendParameter = -1;  // a blend state: float parameter and motions by ascending threshold
    std::vector<BlendMotion> blend;
    float speed = 1.0f;
};

struct TransitionCondition {
    int parameter = -1;
    bool greater = true;  // value > threshold, else value < threshold
    float threshold = 0.0f;
};

struct AnimatorTransition {
    static constexpr int AnyState = -1;
    int from = AnyState;
    int to = 0;
    int trigger = -1;
    // Normalised time of the state (loops counted: 2.0 is the end of the second pass).
    std::optional<float> exitTime;
    std::vector<TransitionCondition> conditions;
    float duration = 0.0f;  // cross-fade, seconds
    bool canTransitionToSelf = false;
};

// A transform property written by some clip of the controller.
struct AnimationBinding {
    std::string path;
    TrackProperty property = TrackProperty::Position;
};

struct AnimatorController {
    std::string path;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    // Any-state transitions first, then the others, each group in data order:
    // the order in which they are tried.
    std::vector<AnimatorTransition> transitions;
    // Every distinct clip the states use, in order of first use; nullptr where
    // the file is missing or malformed.
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    std::vector<AnimationBinding> bindings;
    // For clips[c].tracks[t]: the index into bindings.
    std::vector<std::vector<int>> trackBindings;

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    friend std::shared_ptr<const AnimatorController> ParseAnimatorController(
        const nlohmann::json&, const std::string&,
        const std::function<std::shared_ptr<const AnimationClip>(const std::string&)>&);
    std::map<std::string, int, std::less<>> parameterIndex;
    std::map<std::string, int, std::less<>> stateIndex;
};

// loadClip gives the clip at a resource path, or nullptr (already logged):
// a state whose clip is missing plays nothing. nullptr, logged with source,
// when the controller itself is malformed.
std::shared_ptr<const AnimatorController> ParseAnimatorController(
    const nlohmann::json& data, const std::string& source,
    const std::function<std::shared_ptr<const AnimationClip>(const std::string&)>& loadClip);

}  // namespace engine
