/*
 * Puts the root canvases in order, then walks their nodes in that order twice over: Draw renders
 * them, and CollectTargets lists the graphics that take pointers. Both walks pass WalkState by
 * value, so what a node changes reaches its children but not its siblings. They must visit nodes
 * in the same order, since HitTest reads the list backwards to find what was drawn last. Both
 * iterate over a member buffer that OrderedCanvases refills, so one walk must end before another
 * starts.
 */
#include "engine/ui/UITree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Groups on one node, in component order.
template <class State>
void ApplyGroups(const Node& node, State& state) {
    for (const auto& c : node.Components()) {
        const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
        if (!group || !group->Enabled() || group->IsDestroying()) continue;
        const float a = std::clamp(group->alpha, 0.0f, 1.0f);
        // Discards the state from above and from earlier groups on this node. With 0.5 inherited,
        // a group of 0.4 gives 0.2, or 0.4 if it ignores its parents.
        if (group->ignoreParentGroups) {
            state.alpha = a;
            state.blocksRaycasts = group->blocksRaycasts;
        } else {
            state.alpha *= a;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        }
    }
}

RectMask* ActiveMask(const Node& node) {
    for (const auto& c : node.Components()) {
        auto* mask = dynamic_cast<RectMask*>(c.get());
        if (mask && mask->Enabled() && !mask->IsDestroying()) return mask;
    }
    return nullptr;
}

bool Contains(const Rect2D& r, glm::vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x <= r.Right() && p.y <= r.Bottom();
}

}  // namespace

bool ScreenBounds(RectTransform& rt, const CanvasProjection& projection, Rect2D& out) {
    // The box starts inside out, so the first corner sets both ends. Corners (10,20), (10,60),
    // (110,60) and (110,20) give {10, 20, 100, 40}. If one corner fails to project, out is left
    // untouched.
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& corner : rt.WorldCorners()) {
        glm::vec2 pixel;
        if (!projection.WorldToScreen(corner, pixel)) return false;
        lo = glm::min(lo, pixel);
        hi = glm::max(hi, pixel);
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

// The result points into targets, so it lasts only until that vector changes.
const RaycastTarget* HitTest(const std::vector<RaycastTarget>& targets, glm::vec2 pixel) {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (it->clipped && !Contains(it->clip, pixel)) continue;
        Graphic* g = it->graphic;
        glm::vec2 local;
        if (!it->projection.ScreenToLocal(pixel, g->GetTransform(), local)) continue;
        if (g->HitTest(local)) return &*it;
    }
    return nullptr;
}

const std::vector<Canvas*>& UITree::OrderedCanvases() {
    keys.clear();
    for (const Handle<Canvas>& h : Canvas::Live()) {
        Canvas* c = h.Get();
        if (!c || !c->IsActiveAndEnabled() || !c->IsRoot()) continue;
        CanvasKey key;
        key.canvas = c;
        key.world = c->renderMode == RenderMode::WorldSpace;
        key.sortingOrder = c->sortingOrder;
        if (key.world) {
            // Without a camera the distance stays 0, which sorts the canvas after the farther
            // ones.
            if (const Camera* camera = c->WorldCamera()) {
                key.distance = glm::length(c->GetTransform().Position() - camera->GetTransform().Position());
            }
        }
        // Sibling indices from the scene root down: the hierarchy order.
        int depth = 0;
        for (const Node* n = &c->GetNode(); n; n = n->Parent())
            ++depth;
        key.depth = std::min(depth, static_cast<int>(key.path.size()));
        // The loop climbs from the canvas to the root, so the path is filled from the back:
        // sibling index 1 under 4 under root 2 gives {2, 4, 1} with depth 3. In deeper trees only
        // the 16 levels nearest the root are kept, and canvases that agree on those tie.
        int i = depth - 1;
        for (const Node* n = &c->GetNode(); n; n = n->Parent(), --i) {
            if (i < static_cast<int>(key.path.size())) key.path[static_cast<size_t>(i)] = n->SiblingIndex();
        }
        keys.push_back(key);
    }
    auto before = [](const CanvasKey& a, const CanvasKey& b) {
        if (a.world != b.world) return a.world;
        if (a.world) return a.distance > b.distance;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return std::lexicographical_compare(a.path.begin(), a.path.begin() + a.depth, b.path.begin(),
                                            b.path.begin() + b.depth);
    };
    // Insertion sort: a handful of canvases, stable, and no scratch buffer per frame.
    for (size_t i = 1; i < keys.size(); ++i) {
        for (size_t j = i; j > 0 && before(keys[j], keys[j - 1]); --j)
            std::swap(keys[j], keys[j - 1]);
    }
    ordered.clear();
    for (const CanvasKey& k : keys)
        ordered.push_back(k.canvas);
    return ordered;
}

void UITree::Draw(Batch2D& batch, TextEngine* text) {
    for (Canvas* canvas : OrderedCanvases()) {
        const CanvasProjection projection = ProjectionOf(canvas);
        if (!projection.Valid()) continue;
        if (projection.kind == CanvasProjection::Kind::World && canvas->faceCamera) {
            Transform& t = canvas->GetTransform();
            const glm::quat facing = projection.camera->GetTransform().Rotation();
            // Turned before DrawNode, so corners read there follow the new rotation.
            // CollectTargets turns nothing and works with the rotation it finds.
            if (t.Rotation() != facing) t.SetRotation(facing);
        }
        DrawContext context{batch, projection, 1.0f, canvas->ScaleFactor(), text};
        DrawNode(canvas->GetNode(), WalkState{}, context);
    }
}

void UITree::DrawNode(Node& node, WalkState state, DrawContext& context) {
    if (!node.ActiveInHierarchy()) return;
    auto* rt = node.GetComponent<RectTransform>();
    if (rt) rt->Sync();
    ApplyGroups(node, state);
    RectMask* mask = rt ? ActiveMask(node) : nullptr;
    // A mask that does not show its graphic hides every graphic on its own node, but not the
    // children.
    if (state.alpha > 0.0f && (!mask || mask->ShowsGraphic())) {
        // Set on each node because the whole walk shares one context, and nodes drawn earlier left
        // their own alpha in it.
        context.groupAlpha = state.alpha;
        for (size_t i = 0; i < node.Components().size(); ++i) {
            auto* g = dynamic_cast<Graphic*>(node.Components()[i].get());
            if (g && g->IsActiveAndEnabled()) g->Draw(context);
        }
    }
    bool pushed = false;
    // The clip comes after the node's own graphics, so only masks above cut those. Without bounds
    // the whole subtree is left out, and returning before PushClip keeps push and pop paired.
    if (mask) {
        Rect2D bounds;
        if (!ScreenBounds(*rt, context.projection, bounds)) return;
        context.batch.PushClip(bounds);
        pushed = true;
    }
    // Children are walked even under a transparent group: one of theirs may ignore its parents.
    for (size_t i = 0; i < node.ChildCount(); ++i)
        DrawNode(*node.Child(i), state, context);
    if (pushed) context.batch.PopClip();
}

void UITree::CollectTargets(std::vector<RaycastTarget>& out) {
    out.clear();
    for (Canvas* canvas : OrderedCanvases()) {
        const CanvasProjection projection = ProjectionOf(canvas);
        if (!projection.Valid()) continue;
        CollectNode(canvas->GetNode(), WalkState{}, projection, out);
    }
}

void UITree::CollectNode(Node& node, WalkState state, const CanvasProjection& projection,
                         std::vector<RaycastTarget>& out) {
    if (!node.ActiveInHierarchy()) return;
    auto* rt = node.GetComponent<RectTransform>();
    if (rt) rt->Sync();
    ApplyGroups(node, state);
    // Alpha plays no part here: a graphic faded to 0 still takes pointers. A node that blocks none
    // is still walked, since a group below may ignore its parents.
    if (state.blocksRaycasts) {
        for (const auto& c : node.Components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->raycastTarget && g->IsActiveAndEnabled()) {
                out.push_back({g, projection, state.clip, state.clipped});
            }
        }
    }
    // As in DrawNode, the node's own graphics were recorded before its mask narrows the clip for
    // the children.
    if (rt && ActiveMask(node)) {
        Rect2D bounds;
        if (!ScreenBounds(*rt, projection, bounds)) return;
        state.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
        state.clipped = true;
    }
    for (size_t i = 0; i < node.ChildCount(); ++i)
        CollectNode(*node.Child(i), state, projection, out);
}

}  // namespace engine::ui
