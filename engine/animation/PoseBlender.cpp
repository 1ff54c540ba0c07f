/*
 * Mixes sampled clip tracks into one value per slot and writes it to the slot's node. Bind comes
 * first and lays the slots out in the order of the controller's bindings, since Add reaches them
 * through those indices. Each pose then takes Begin, an Add for every clip playing, and Apply.
 */
#include "engine/animation/PoseBlender.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

void PoseBlender::Bind(Node& root, const AnimatorController& controller) {
    slots.clear();
    slots.reserve(controller.bindings.size());
    for (const AnimationBinding& b : controller.bindings) {
        Slot slot;
        slot.property = b.property;
        Node* node = b.path.empty() ? &root : root.Find(b.path);
        if (!node) {
            Log::Warning("Animator on " + root.Path() + ": no node \"" + b.path + "\" for the " +
                         TrackPropertyName(b.property) + " tracks of " + controller.path);
        } else {
            slot.node = node;
            const Transform& t = node->transform;
            slot.restVector = b.property == TrackProperty::Scale ? t.LocalScale() : t.LocalPosition();
            slot.restRotation = t.LocalRotation();
        }
        // Pushed even without a node, because a skipped slot would shift all later ones away from
        // their binding indices.
        slots.push_back(slot);
    }
}

void PoseBlender::Begin() {
    for (Slot& s : slots) {
        s.sumVector = glm::vec3(0.0f);
        // All zero rather than the identity, which would add a rotation of its own to the sum.
        s.sumRotation = glm::quat(0, 0, 0, 0);
        s.weight = 0.0f;
    }
}

void PoseBlender::Add(const AnimationClip& clip, const std::vector<int>& trackSlots, float clipTime,
                      float weight) {
    if (weight <= 0.0f) return;
    for (size_t i = 0; i < clip.tracks.size() && i < trackSlots.size(); ++i) {
        Slot& s = slots[trackSlots[i]];
        const AnimationTrack& track = clip.tracks[i];
        if (s.property == TrackProperty::Rotation) {
            glm::quat q = track.SampleRotation(clipTime);
            // Quaternions q and -q are one rotation; sum them on one side.
            if (glm::dot(q, s.restRotation) < 0.0f) q = -q;
            s.sumRotation += q * weight;
        } else {
            s.sumVector += track.SampleVector(clipTime) * weight;
        }
        s.weight += weight;
    }
}

void PoseBlender::Apply() {
    // Most parts hold still between frames (rest values, clip ends, slow idles): writing an equal
    // value would only mark the subtree dirty again.
    for (Slot& s : slots) {
        Node* node = s.node.Get();
        if (!node) continue;
        Transform& t = node->transform;
        // Clips that give this slot a weight of 0.3 leave 0.7 to the rest value. The lower bound
        // keeps a sum slightly above 1 from subtracting some of it.
        float rest = std::max(0.0f, 1.0f - s.weight);
        switch (s.property) {
            case TrackProperty::Position: {
                const glm::vec3 v = s.sumVector + s.restVector * rest;
                if (v != t.LocalPosition()) t.SetLocalPosition(v);
                break;
            }
            case TrackProperty::Scale: {
                const glm::vec3 v = s.sumVector + s.restVector * rest;
                if (v != t.LocalScale()) t.SetLocalScale(v);
                break;
            }
            case TrackProperty::Rotation: {
                glm::quat q = s.sumRotation + s.restRotation * rest;
                float len = glm::length(q);
                // A weighted sum of quaternions is not of unit length, so it is scaled back.
                // Rotations that nearly cancel out leave no usable direction, and the division
                // would blow up, hence the rest rotation.
                const glm::quat r = len > 1e-6f ? q / len : s.restRotation;
                // Compared as the transform stores it (normalised), so an unchanged rotation is equal.
                if (glm::normalize(r) != t.LocalRotation()) t.SetLocalRotation(r);
                break;
            }
        }
    }
}

}  // namespace engine
