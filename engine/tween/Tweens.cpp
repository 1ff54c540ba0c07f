/*
 * Each tween made here except RotateBy is a getter and setter pair over a value, passed to
 * Tweens::To, which builds a ValueTween. The current TweenSystem owns every tween and sequence
 * made here from the moment of creation; callers get a handle holding a pointer to it. Nothing is
 * read or written during creation: the lambdas run later, when the system advances the tween. The
 * static Pause, Resume and Kill calls pass straight through to that same system.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/tween/RotateByTween.h"
#include "engine/tween/SequencePlayable.h"

namespace engine {

// The null target means no link is added here, so whatever onValue captures must outlive the
// tween, unless the caller links it or kills it first.
Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    return To<float>(
        nullptr, [from] { return from; },
        [call = std::move(onValue)](const float& v) {
            if (call) call(v);
        },
        to, duration);
}

Tween Tweens::Counter(int from, int to, float duration, std::function<void(int)> onValue) {
    return To<float>(
        nullptr, [from] { return static_cast<float>(from); },
        [call = std::move(onValue)](const float& v) {
            // Halves round away from zero: counting from 0 to 10, a blend of 0.75 gives 7.5 and
            // reports 8. The same number can be reported on several updates in a row.
            if (call) call(static_cast<int>(std::lround(v)));
        },
        static_cast<float>(to), duration);
}

// The node shortcuts capture the node by pointer: the tween's link to the node
// is checked before every call, so they never run once it is gone.
Tween Tweens::Move(Node& node, const glm::vec3& position, float duration) {
    Node* n = &node;
    return To<glm::vec3>(
        n, [n] { return n->transform.Position(); }, [n](const glm::vec3& v) { n->transform.SetPosition(v); },
        position, duration);
}

Tween Tweens::LocalMove(Node& node, const glm::vec3& position, float duration) {
    Node* n = &node;
    return To<glm::vec3>(
        n, [n] { return n->transform.LocalPosition(); },
        [n](const glm::vec3& v) { n->transform.SetLocalPosition(v); }, position, duration);
}

Tween Tweens::LocalMoveY(Node& node, float y, float duration) {
    Node* n = &node;
    return To<float>(
        n, [n] { return n->transform.LocalPosition().y; },
        [n](const float& v) {
            // The position is read again at each write; one kept from the start would undo changes
            // made to x and z since.
            glm::vec3 p = n->transform.LocalPosition();
            p.y = v;
            n->transform.SetLocalPosition(p);
        },
        y, duration);
}

Tween Tweens::Scale(Node& node, const glm::vec3& scale, float duration) {
    Node* n = &node;
    return To<glm::vec3>(
        n, [n] { return n->transform.LocalScale(); },
        [n](const glm::vec3& v) { n->transform.SetLocalScale(v); }, scale, duration);
}

Tween Tweens::Scale(Node& node, float uniformScale, float duration) {
    return Scale(node, glm::vec3(uniformScale), duration);
}

namespace {

// The mode picks the type that is blended. From 0 to 270 degrees about one axis, Full blends the
// angles and passes 135 halfway, while Shortest blends quaternions and passes -45. Incremental
// loops add up only with Full, because Blend ignores the increments for quaternions.
Tween RotateTo(Node& node, const glm::vec3& degrees, float duration, RotateMode mode, bool local) {
    Node* n = &node;
    if (mode == RotateMode::Full) {
        // The lambdas outlive this call, so local is captured by value.
        return Tweens::To<glm::vec3>(
            n, [n, local] { return local ? n->transform.LocalEulerAngles() : n->transform.EulerAngles(); },
            [n, local](const glm::vec3& v) {
                if (local) {
                    n->transform.SetLocalEulerAngles(v);
                } else {
                    n->transform.SetEulerAngles(v);
                }
            },
            degrees, duration);
    }
    return Tweens::To<glm::quat>(
        n, [n, local] { return local ? n->transform.LocalRotation() : n->transform.Rotation(); },
        [n, local](const glm::quat& q) {
            if (local) {
                n->transform.SetLocalRotation(q);
            } else {
                n->transform.SetRotation(q);
            }
        },
        QuatFromEuler(degrees), duration);
}

}  // namespace

Tween Tweens::Rotate(Node& node, const glm::vec3& degrees, float duration, RotateMode mode) {
    return RotateTo(node, degrees, duration, mode, false);
}

Tween Tweens::LocalRotate(Node& node, const glm::vec3& degrees, float duration, RotateMode mode) {
    return RotateTo(node, degrees, duration, mode, true);
}

Tween Tweens::RotateBy(Node& node, const glm::vec3& degrees, float duration, Space space) {
    // The end depends on the rotation at the start, so there is no fixed end value to give to To;
    // the tween gets the node and the amount instead.
    auto tween = std::make_unique<detail::RotateByTween>(node, degrees, duration, space);
    return Tween(&TweenSystem::Current().Add(std::move(tween)));
}

Sequence Tweens::NewSequence() {
    return Sequence(&TweenSystem::Current().Add(std::make_unique<detail::SequencePlayable>()));
}

// A tween moved into a sequence has left the system, so its own id no longer finds it here.
int Tweens::Pause(std::string_view id) {
    return TweenSystem::Current().Pause(id);
}
int Tweens::Resume(std::string_view id) {
    return TweenSystem::Current().Resume(id);
}
int Tweens::Kill(std::string_view id, bool complete) {
    return TweenSystem::Current().Kill(id, complete);
}
int Tweens::Kill(const Object& target, bool complete) {
    return TweenSystem::Current().Kill(target, complete);
}

}  // namespace engine
