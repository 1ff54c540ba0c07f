/*
 * Searches nodes for components with the class test passed in as a function pointer, and forwards
 * simple queries to Node. The header's templates supply the cast for a class and turn the untyped
 * results back into that same class. The searches through children and parents are built on the
 * single-node ones, so they share the rule that components being destroyed are passed over.
 */
#include "engine/core/NodeAccess.h"

#include "engine/core/Node.h"

namespace engine {

void* detail::FindComponent(const Node& node, ComponentCast cast) {
    for (const auto& c : node.Components()) {
        if (c->IsDestroying()) continue;
        // Returns the cast's result and not the component's address: with multiple inheritance the
        // two can differ, and the caller converts this pointer straight back to T.
        if (void* t = cast(*c)) return t;
    }
    return nullptr;
}

// Appends without clearing the list, which lets the walk through children gather a whole branch in
// one vector.
void detail::FindComponents(const Node& node, ComponentCast cast, std::vector<void*>& out) {
    for (const auto& c : node.Components()) {
        if (c->IsDestroying()) continue;
        if (void* t = cast(*c)) out.push_back(t);
    }
}

void* detail::FindComponentInChildren(const Node& node, bool includeInactive, ComponentCast cast) {
    // An inactive node ends the search for its whole branch, as nodes below it are not active in
    // the hierarchy either.
    if (!includeInactive && !node.ActiveInHierarchy()) return nullptr;
    if (void* t = FindComponent(node, cast)) return t;
    for (const auto& child : node.Children()) {
        if (void* t = FindComponentInChildren(*child, includeInactive, cast)) return t;
    }
    return nullptr;
}

void detail::FindComponentsInChildren(const Node& node, bool includeInactive, ComponentCast cast,
                                      std::vector<void*>& out) {
    if (!includeInactive && !node.ActiveInHierarchy()) return;
    FindComponents(node, cast, out);
    for (const auto& child : node.Children())
        FindComponentsInChildren(*child, includeInactive, cast, out);
}

// Starts at the node itself and ignores the active state.
void* detail::FindComponentInParent(const Node& node, ComponentCast cast) {
    for (const Node* n = &node; n; n = n->Parent()) {
        if (void* t = FindComponent(*n, cast)) return t;
    }
    return nullptr;
}

void SetNodeActive(Node& node, bool active) {
    node.SetActive(active);
}
bool NodeActiveSelf(const Node& node) {
    return node.ActiveSelf();
}
bool NodeActiveInHierarchy(const Node& node) {
    return node.ActiveInHierarchy();
}
std::string NodePath(const Node& node) {
    return node.Path();
}
const std::string& NodeName(const Node& node) {
    return node.Name();
}
int NodeLayer(const Node& node) {
    return node.Layer();
}

// The node is dereferenced, so it must not be null.
const std::shared_ptr<LifeToken>& LifeOf(const Node* node) {
    return node->Life();
}

}  // namespace engine
