#pragma once
// The transforms one animator writes: a slot for each (node, property) that
// some clip of its controller animates, with the value the node had when it
// was bound (its rest value). A frame's pose is the weighted sum of the
// clips playing; whatever weight the clips leave to a slot (a property the
// playing clips do not animate, the rest of a cross-fade) goes to the rest
// value, so properties blend in and out smoothly.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Handle.h"

namespace engine {

class Node;

class PoseBlender {
public:
    // Resolves the controller's bindings below root; a missing node is
    // logged and its slot stays unwritten.
    void Bind(Node& root, const AnimatorController& controller);
    void Clear() { slots.clear(); }

    void Begin();
    // trackSlots: the controller's trackBindings of this clip.
    void Add(const AnimationClip& clip, const std::vector<int>& trackSlots, float clipTime, float weight);
    void Apply();

private:
    struct Slot {
        Handle<Node> node;
        TrackProperty property = TrackProperty::Position;
        glm::vec3 restVector{0.0f};
        glm::quat restRotation{1, 0, 0, 0};
        glm::vec3 sumVector{0.0f};
        glm::quat sumRotation{0, 0, 0, 0};
        float weight = 0.0f;
    };
    std::vector<Slot> slots;
};

}  // namespace engine
