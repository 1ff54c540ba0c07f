/*
 * Keeps local placements and derives world values from them on demand. A setter stores the local
 * value, stamps the node from its world's counter and marks cached matrices stale down the
 * subtree, telling watchers on the way; the next matrix read recomposes the node after its
 * ancestors. That order keeps everything below a stale node stale too, which lets marking stop
 * early. World setters convert through the parent first. Watchers hang in linked lists kept in one
 * table shared by all transforms.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The first watcher of each watched transform, by list number; 0 is no list.
struct WatcherLists {
    // Entry 0 is a placeholder, so that a real list never gets number 0, which means unwatched.
    std::vector<TransformWatcher*> heads{nullptr};
    std::vector<uint32_t> unused;
};

WatcherLists& Lists() {
    static WatcherLists lists;
    return lists;
}

float WrapDegrees(float d) {
    // fmod keeps the sign: -450 gives -90, which the next step lifts to 270.
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Keep 359.99999 from showing as 360.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    float sx = -m[2][1];
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Within about 0.26 degrees of x = 90 or -90, both atan2 arguments shrink towards zero, and y
    // and z turn about the same axis. Elsewhere asin limits x to -90..90, so angles may read back
    // differently: (120, 0, 0) comes out as (60, 180, 180).
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / len;
    glm::vec3 u = up;
    // A zero up also lands here, so the normalize below has a length to divide by.
    if (glm::length(glm::cross(u, f)) < 1e-6f) {
        // Looking straight along up: any perpendicular up will do.
        u = std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    }
    return glm::quatLookAtLH(f, glm::normalize(u));
}

void Transform::SetLocalPosition(const glm::vec3& value) {
    localPosition = value;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& value) {
    localRotation = glm::normalize(value);
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuat(localRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(QuatFromEuler(degrees));
}

void Transform::SetLocalScale(const glm::vec3& value) {
    localScale = value;
    MarkDirty();
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(const glm::vec3& value) {
    Node* parent = node.Parent();
    if (parent) {
        // The inverse parent matrix includes scale: under an unrotated parent at x = 10 with scale
        // 2, world x = 14 becomes local x = 2.
        SetLocalPosition(parent->transform.InverseTransformPoint(value));
    } else {
        SetLocalPosition(value);
    }
}

glm::quat Transform::Rotation() const {
    Node* parent = node.Parent();
    return parent ? parent->transform.Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& value) {
    Node* parent = node.Parent();
    SetLocalRotation(parent ? glm::inverse(parent->transform.Rotation()) * value : value);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetWorldPose(position, rotation);
    MarkDirty();
}

void Transform::WritePlacement(const glm::vec3& position, const glm::quat& rotation) {
    SetWorldPose(position, rotation);
    marked = ++node.GetWorld().placementMarks;
    // Does Invalidate's work without NotifyWatchers for this node. The pose is stored and the flag
    // set before the children are visited, because their watchers may read matrices that build on
    // this one.
    if (!Stale()) {
        MarkStale();
        for (size_t i = 0, n = node.ChildCount(); i < n; ++i)
            node.Child(i)->transform.Invalidate();
    }
    // Leaves the matrix current; were it stale, Invalidate would return early at the next change
    // and this node's watchers would miss it.
    LocalToWorld();
}

void Transform::SetWorldPose(const glm::vec3& position, const glm::quat& rotation) {
    if (Node* parent = node.Parent()) {
        localPosition = parent->transform.InverseTransformPoint(position);
        localRotation = glm::normalize(glm::inverse(parent->transform.Rotation()) * rotation);
    } else {
        localPosition = position;
        localRotation = glm::normalize(rotation);
    }
}

glm::vec3 Transform::EulerAngles() const {
    return EulerFromQuat(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(QuatFromEuler(degrees));
}

glm::vec3 Transform::LossyScale() const {
    Node* parent = node.Parent();
    return parent ? parent->transform.LossyScale() * localScale : localScale;
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - Position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, worldUp));
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) {
        SetLocalRotation(localRotation * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat q = QuatFromEuler(eulerDegrees);
    if (space == Space::Self) {
        SetLocalRotation(localRotation * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    if (space == Space::Self) {
        // Only rotation is applied to delta, so it is a distance in world units along the node's
        // axes, whatever the scale.
        SetPosition(Position() + Rotation() * delta);
    } else {
        SetPosition(Position() + delta);
    }
}

glm::mat4 ComposeAffine(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    return glm::mat4(glm::vec4(r[0] * scale.x, 0.0f), glm::vec4(r[1] * scale.y, 0.0f),
                     glm::vec4(r[2] * scale.z, 0.0f), glm::vec4(position, 1.0f));
}

glm::mat4 MultiplyAffine(const glm::mat4& a, const glm::mat4& b) {
    // The fourth row of both is (0, 0, 0, 1): b's columns need no a[3] term
    // but the last, and the w entries come out right by themselves.
    glm::mat4 m;
    m[0] = a[0] * b[0].x + a[1] * b[0].y + a[2] * b[0].z;
    m[1] = a[0] * b[1].x + a[1] * b[1].y + a[2] * b[1].z;
    m[2] = a[0] * b[2].x + a[1] * b[2].y + a[2] * b[2].z;
    m[3] = a[0] * b[3].x + a[1] * b[3].y + a[2] * b[3].z + a[3];
    return m;
}

// Reading the parent's matrix brings stale ancestors up to date, root first. Assigning world also
// clears the stale flag, as the composed first column has w = 0.
void Transform::Recompose() const {
    const glm::mat4 local = ComposeAffine(localPosition, localRotation, localScale);
    Node* parent = node.Parent();
    world = parent ? MultiplyAffine(parent->transform.LocalToWorld(), local) : local;
}

uint64_t Transform::Version() const {
    // A node marked 5 under a parent marked 9 has version 9; the next mark on either is higher
    // than both, because they draw on one world counter.
    uint64_t latest = marked;
    for (const Node* n = node.Parent(); n; n = n->Parent())
        latest = std::max(latest, n->transform.marked);
    return latest;
}

void Transform::MarkDirty() {
    // Stamped even when the matrix is stale already, so Version still changes.
    marked = ++node.GetWorld().placementMarks;
    Invalidate();
}

void Transform::Invalidate() {
    if (Stale()) return;
    // Flagged before the watchers run, so that one reading the placement in its callback gets the
    // new matrix.
    MarkStale();
    if (watchList) [[unlikely]]
        NotifyWatchers();
    for (size_t i = 0, n = node.ChildCount(); i < n; ++i)
        node.Child(i)->transform.Invalidate();
}

void Transform::Watch(TransformWatcher& watcher) {
    // Makes the matrix current; on a stale one Invalidate would stop before telling the new
    // watcher.
    LocalToWorld();
    WatcherLists& lists = Lists();
    if (!watchList) {
        if (lists.unused.empty()) {
            watchList = static_cast<uint32_t>(lists.heads.size());
            lists.heads.push_back(nullptr);
        } else {
            watchList = lists.unused.back();
            lists.unused.pop_back();
        }
    }
    watcher.nextWatcher = lists.heads[watchList];
    lists.heads[watchList] = &watcher;
}

void Transform::Unwatch(TransformWatcher& watcher) {
    if (!watchList) return;
    WatcherLists& lists = Lists();
    for (TransformWatcher** link = &lists.heads[watchList]; *link; link = &(*link)->nextWatcher) {
        if (*link != &watcher) continue;
        *link = watcher.nextWatcher;
        watcher.nextWatcher = nullptr;
        break;
    }
    if (!lists.heads[watchList]) {
        lists.unused.push_back(watchList);
        watchList = 0;
    }
}

void Transform::NotifyWatchers() const {
    if (!watchList) return;
    // The next link is read after the call, so a watcher must not unwatch itself inside
    // TransformChanged: Unwatch clears that link and the walk would end there.
    for (TransformWatcher* w = Lists().heads[watchList]; w; w = w->nextWatcher)
        w->TransformChanged();
}

}  // namespace engine
