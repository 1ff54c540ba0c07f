#pragma once
// A tween of one value read and written through functions: float, 2-, 3- and
// 4-vectors (colours) and quaternions (spherical, the shortest way).
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/Playable.h"

namespace engine::detail {

template <class T>
inline constexpr bool IsTweenable =
    std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
    std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat>;

template <class T>
T Blend(const T& from, const T& to, float fraction, int64_t increments) {
    if constexpr (std::is_same_v<T, glm::quat>) {
        // Incremental loops of an orientation would pile up turns; each step blends anew.
        (void)increments;
        return glm::slerp(from, to, fraction);
    } else {
        return from + (to - from) * (fraction + static_cast<float>(increments));
    }
}

template <class T>
class ValueTween final : public Playable {
    static_assert(IsTweenable<T>, "tweens animate float, glm::vec2/3/4 or glm::quat");

public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, const T& end, float duration)
        : getter(std::move(getter)), setter(std::move(setter)), end(end), duration(duration) {
        ease = Ease::OutQuad;
    }

    double StepDuration() const override { return duration > 0.0f ? duration : 0.0; }

    bool SetFrom(const TweenValue& value) override {
        if (const T* v = std::get_if<T>(&value)) {
            from = *v;
        } else if constexpr (std::is_same_v<T, glm::quat>) {
            const glm::vec3* euler = std::get_if<glm::vec3>(&value);
            if (!euler) return false;
            from = QuatFromEuler(*euler);
        } else if constexpr (!std::is_same_v<T, float>) {
            // A single number stands for every component (a uniform scale).
            const float* uniform = std::get_if<float>(&value);
            if (!uniform) return false;
            from = T(*uniform);
        } else {
            return false;
        }
        hasFrom = true;
        return true;
    }

protected:
    void Begin() override { start = hasFrom ? from : getter(); }

    void Render(float p, int64_t increments, bool /*playing*/) override {
        const float e = EaseValue(ease, p);
        // The ends are written as given, never as a blend that rounds next to them.
        if (increments == 0 && e == 1.0f) {
            setter(end);
        } else if (increments == 0 && e == 0.0f) {
            setter(start);
        } else {
            setter(Blend(start, end, e, increments));
        }
    }

private:
    Getter getter;
    Setter setter;
    T end;
    T start{};
    T from{};
    bool hasFrom = false;
    float duration;
};

}  // namespace engine::detail
