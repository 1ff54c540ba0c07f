#pragma once
// Making and controlling tweens. Every function works on the TweenSystem of
// the current engine (std::logic_error when there is none). A new tween
// starts from the animated value as it is at the tween's first update (or
// from From()), eases with OutQuad unless told otherwise and runs once on game
// time. Node shortcuts stop silently once their node is gone.
//
//   Tweens::NewSequence()
//       .Append(Tweens::Scale(node, 1.5f, 0.1f))
//       .Append(Tweens::Scale(node, 1.0f, 0.1f))
//       .SetUpdate(UpdateType::Unscaled)
//       .SetId("popIn");
//   Tweens::Pause("popIn");
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Node;

class Tweens {
public:
    // Any value through a getter and a setter: T is float, glm::vec2/3/4 or
    // glm::quat. With a target (may be null) the tween stops silently once the
    // target is gone; the getter and setter are never called after that.
    template <class T>
    static Tween To(const Object* target, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(const T&)>> setter, const T& end,
                    float duration) {
        auto tween =
            std::make_unique<detail::ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
        if (target) tween->links.emplace_back(target);
        return Tween(&TweenSystem::Current().Add(std::move(tween)));
    }

    // A plain number from one value to another, handed to onValue on every update.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    // Whole numbers, rounded to the nearest (counter texts).
    static Tween Counter(int from, int to, float duration, std::function<void(int)> onValue);

    // World position.
    static Tween Move(Node& node, const glm::vec3& position, float duration);
    static Tween LocalMove(Node& node, const glm::vec3& position, float duration);
    // Local y only; x and z stay free for others to change meanwhile.
    static Tween LocalMoveY(Node& node, float y, float duration);
    static Tween Scale(Node& node, const glm::vec3& scale, float duration);
    static Tween Scale(Node& node, float uniformScale, float duration);
    // World (Rotate) or local (LocalRotate) rotation to Euler angles in degrees.
    static Tween Rotate(Node& node, const glm::vec3& degrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Node& node, const glm::vec3& degrees, float duration,
                             RotateMode mode = RotateMode::Shortest);
    // Adds Euler angles to the rotation at the start, the full amount (360 about z is one turn),
    // about the node's own axes (Space::Self) or the world's.
    static Tween RotateBy(Node& node, const glm::vec3& degrees, float duration, Space space = Space::Self);

    // An empty sequence; eases linearly unless told otherwise.
    static Sequence NewSequence();

    // Every top-level tween and sequence with this id; each returns how many it touched.
    static int Pause(std::string_view id);
    static int Resume(std::string_view id);
    static int Kill(std::string_view id, bool complete = false);
    // Every top-level one that animates or is linked to target.
    static int Kill(const Object& target, bool complete = false);
};

}  // namespace engine
