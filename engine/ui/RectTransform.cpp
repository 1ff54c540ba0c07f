/*
 * Computes a node's UI rectangle from its parent's rect and keeps the layout fields and the node's
 * local position in agreement. Sync compares both with the values it saw last time, decides which
 * side changed and updates the other. Reading a rect climbs the tree, because a parent's rect is
 * settled before the child measures against it. Most setters sync before their edit, to settle
 * earlier changes under the old values, and again after it. Offsets wait in pending fields until a
 * Sync turns them into size and position.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIGeometry.h"

namespace engine::ui {

// Offsets are derived values: the settings keep them until the first Sync,
// which applies them after anchors, pivot and size whatever the key order.
struct RectTransformSettings {
    static bool ReadOffsetMin(Component& c, const Json& j, const SettingContext& ctx) {
        auto* rt = dynamic_cast<RectTransform*>(&c);
        glm::vec2 v(0.0f);
        if (!rt || !ReadSetting(j, v, ctx)) return false;
        // Stored only after a successful read, so a bad value leaves no pending offset behind.
        rt->pendingOffsetMin = v;
        return true;
    }
    static bool ReadOffsetMax(Component& c, const Json& j, const SettingContext& ctx) {
        auto* rt = dynamic_cast<RectTransform*>(&c);
        glm::vec2 v(0.0f);
        if (!rt || !ReadSetting(j, v, ctx)) return false;
        rt->pendingOffsetMax = v;
        return true;
    }
};

SW_REGISTER_COMPONENT(RectTransform, Field("anchorMin", &RectTransform::anchorMin),
                      Field("anchorMax", &RectTransform::anchorMax), Field("pivot", &RectTransform::pivot),
                      Field("anchoredPosition", &RectTransform::anchoredPosition),
                      Field("sizeDelta", &RectTransform::sizeDelta),
                      FieldInfo{"offsetMin", &RectTransformSettings::ReadOffsetMin},
                      FieldInfo{"offsetMax", &RectTransformSettings::ReadOffsetMax});

RectTransform& EnsureRectTransform(Node& node) {
    if (auto* rt = node.GetComponent<RectTransform>()) return *rt;
    return *node.AddComponent<RectTransform>();
}

// An edge with no pending offset keeps its present place, so both edges are worked out from the
// old fields first. With size 100, pivot 0.5 and position 0 the edges are -50 and 50; a pending
// minimum of -20 gives size 70 and position 15.
void RectTransform::ApplyPendingOffsets() {
    // offsetMin = ap - sizeDelta * pivot; offsetMax = ap + sizeDelta * (1 - pivot).
    glm::vec2 lo = anchoredPosition - sizeDelta * pivot;
    glm::vec2 hi = anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot);
    if (pendingOffsetMin) lo = *pendingOffsetMin;
    if (pendingOffsetMax) hi = *pendingOffsetMax;
    pendingOffsetMin.reset();
    pendingOffsetMax.reset();
    sizeDelta = hi - lo;
    anchoredPosition = lo + sizeDelta * pivot;
}

// With the anchor points at -100 and 100 and a pivot of 0.25, the reference is -50. Point anchors
// make lo and hi equal, so the pivot then has no effect here.
glm::vec2 RectTransform::AnchorReference(const UIRect& parent) const {
    glm::vec2 lo = parent.PointAt(anchorMin);
    glm::vec2 hi = parent.PointAt(anchorMax);
    return lo + (hi - lo) * pivot;
}

void RectTransform::Sync() {
    if (Canvas* canvas = drivingCanvas.Get(); canvas && canvas->DrivesPlacement()) {
        canvas->Place(*this);
        placed = true;
        // Recorded after Place, so what the canvas wrote does not count as an outside edit in a
        // later Sync.
        lastAnchored = anchoredPosition;
        lastLocal = glm::vec2(GetTransform().LocalPosition());
        return;
    }
    if (pendingOffsetMin || pendingOffsetMax) ApplyPendingOffsets();

    const glm::vec2 reference = AnchorReference(ParentRect());
    Transform& t = GetTransform();
    const glm::vec3 local = t.LocalPosition();
    const glm::vec2 local2(local);
    // A field edit is tested before a moved node: when both happened since the last Sync,
    // anchoredPosition wins and the local position is overwritten.
    bool write = false;
    // NOLINTNEXTLINE(bugprone-branch-clone): the order of the tests matters
    if (!placed || anchoredPosition != lastAnchored) {
        write = true;
    } else if (local2 != lastLocal) {
        // Measured from the current reference, so a parent resized in the same step is accounted
        // for too. A node moved to 30 with its reference at 10 gets 20.
        anchoredPosition = local2 - reference;
    } else if (reference != lastReference) {
        write = true;
    }
    if (write) {
        const glm::vec2 p = reference + anchoredPosition;
        // Only x and y belong to the layout; z is passed through as it was.
        if (p != local2) t.SetLocalPosition(glm::vec3(p, local.z));
    }
    placed = true;
    lastReference = reference;
    lastAnchored = anchoredPosition;
    lastLocal = glm::vec2(t.LocalPosition());
}

glm::vec2 RectTransform::AnchoredPosition() {
    Sync();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    // Pending offsets must be used up before the new value is stored, or the Sync below would
    // recompute anchoredPosition from them and lose it.
    Sync();
    anchoredPosition = value;
    Sync();
}

glm::vec2 RectTransform::SizeDelta() {
    Sync();
    return sizeDelta;
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    Sync();
    // No second Sync is needed: the pivot's position does not depend on the node's own size, and
    // Rect reads sizeDelta afresh.
    sizeDelta = value;
}

glm::vec2 RectTransform::OffsetMin() {
    Sync();
    return anchoredPosition - sizeDelta * pivot;
}

glm::vec2 RectTransform::OffsetMax() {
    Sync();
    return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
    Sync();
    pendingOffsetMin = value;
    Sync();
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    Sync();
    pendingOffsetMax = value;
    Sync();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // An outside move not yet taken in has to be measured from the old anchors; from the new ones
    // it would give a different anchoredPosition.
    Sync();
    anchorMin = min;
    anchorMax = max;
    Sync();
}

void RectTransform::SetPivot(glm::vec2 value) {
    Sync();
    pivot = value;
    Sync();
}

void RectTransform::SetSize(glm::vec2 size) {
    const UIRect parent = ParentRect();
    const glm::vec2 anchorSize = parent.Size() * (anchorMax - anchorMin);
    // In a parent 400 wide, anchors 0 and 1 span 400, so a size of 300 stores -100.
    sizeDelta = size - anchorSize;
    Sync();
}

UIRect RectTransform::ParentRect() {
    const Node* parent = GetNode().Parent();
    if (!parent) return {};
    auto* prt = parent->GetComponent<RectTransform>();
    return prt ? prt->Rect() : UIRect{};
}

UIRect RectTransform::Rect() {
    Sync();
    const UIRect parent = ParentRect();
    const glm::vec2 size = parent.Size() * (anchorMax - anchorMin) + sizeDelta;
    // Puts the pivot at the local origin: a width of 200 with pivot 0.25 runs from -50 to 150.
    const glm::vec2 lo = -size * pivot;
    return {lo, lo + size};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() {
    // Comes before the transform is used, since the Sync inside Rect may still move the node.
    const UIRect r = Rect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.min.x, r.min.y, 0.0f}), t.TransformPoint({r.min.x, r.max.y, 0.0f}),
            t.TransformPoint({r.max.x, r.max.y, 0.0f}), t.TransformPoint({r.max.x, r.min.y, 0.0f})};
}

Canvas* RectTransform::RootCanvas() const {
    return Canvas::RootOf(GetNode());
}

void RectTransform::Inspect(nlohmann::json& entry) const {
    // Sync only refreshes caches; the dump is a read of the layout.
    auto& self = const_cast<RectTransform&>(*this);
    const glm::vec2 ap = self.AnchoredPosition();
    const glm::vec2 size = self.Size();
    entry["anchoredPosition"] = {ap.x, ap.y};
    entry["size"] = {size.x, size.y};
}

}  // namespace engine::ui
