#pragma once
// Placement of a node: local position, rotation and scale relative to the
// parent, and the world values derived from them. The world matrix is cached
// and invalidated for the whole subtree when anything above changes; a stale
// node's subtree is stale already, so marking stops there.
//
// Axes: +x right, +y up, +z forward (left-handed, as the scene data assumes).
// Euler angles are degrees, applied z first, then x, then y.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Node;
class Transform;

enum class Space { Self, World };

// Hears when a node's world placement changes (or its layer, which the node
// reports the same way), so a system can skip the nodes that stayed put. A
// watcher is told the first change after the placement was last read: it
// reads it (LocalToWorld, Position, ...) when it acts on the call, or later
// changes go unheard. Watchers unwatch before they go.
class TransformWatcher {
public:
    virtual void TransformChanged() = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher = nullptr;
};

class Transform {
public:
    explicit Transform(Node& owner) : node(owner) {}

    glm::vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& value);
    glm::quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& value);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& value);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& value);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& value);
    // Both at once: one change, one visit of the children and watchers.
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    // The same, for the system that owns this placement and watches it (the
    // physics writing a body's pose): this node's watchers are not told, the
    // children's are, and the new placement is read at once, so the next
    // change by anyone else is heard.
    void WritePlacement(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // World scale, ignoring rotation and shear.
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Translate(const glm::vec3& delta, Space space = Space::Self);

    // Inline: most reads find the matrix current, and a call per node would cost more than the read.
    const glm::mat4& LocalToWorld() const {
        if (Stale()) [[unlikely]]
            Recompose();
        return world;
    }
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const { return glm::vec3(LocalToWorld() * glm::vec4(p, 1)); }
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const {
        return glm::vec3(WorldToLocal() * glm::vec4(p, 1));
    }
    glm::vec3 TransformDirection(const glm::vec3& d) const { return Rotation() * d; }

    // Changes on every change of this node's world placement (its own or an
    // ancestor's); lets systems (physics, renderer) skip nodes that did not move.
    uint64_t Version() const;

    // Called by the node when its parent changes.
    void MarkDirty();

    // Watchers of this node; a new one starts from a read placement.
    void Watch(TransformWatcher& watcher);
    void Unwatch(TransformWatcher& watcher);
    // Tells the watchers at once, as for a move.
    void NotifyWatchers() const;

private:
    // The matrix's fourth row is (0, 0, 0, 1) once composed; a stale one is flagged in it, so a
    // read touches the one cache line the matrix fills.
    bool Stale() const { return world[0].w != 0.0f; }
    void MarkStale() const { world[0].w = 1.0f; }
    void Recompose() const;
    void Invalidate();
    // Local position and rotation that put the node at this world pose.
    void SetWorldPose(const glm::vec3& position, const glm::quat& rotation);

    Node& node;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1, 0, 0, 0};
    glm::vec3 localScale{1.0f};
    // Which list of watchers is this node's (Transform.cpp), 0 for none: a
    // number where a pointer would make every node longer.
    uint32_t watchList = 0;
    // When this node was last marked, from its world's counter. The version
    // is the latest mark on the way to the root, so a mark need not visit the
    // subtree to tell it that it moved.
    uint64_t marked = 0;
    // On a cache line of its own, after the fields above fill the one before: a frame reads
    // every node's matrix, and one line per node is what a plain array of them costs.
    // Stale until first read.
    alignas(64) mutable glm::mat4 world{glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0),
                                        glm::vec4(0, 0, 0, 1)};
};

// The affine matrix of a placement: rotation columns scaled, position last.
glm::mat4 ComposeAffine(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);
// a * b for matrices whose last row is (0, 0, 0, 1), as the 3x4 product.
glm::mat4 MultiplyAffine(const glm::mat4& a, const glm::mat4& b);

// Euler helpers in the engine's convention (degrees, z then x then y).
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

}  // namespace engine
