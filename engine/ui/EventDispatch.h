#pragma once
// Sending pointer events to handler components. Only components that are
// enabled on an active node take events.
#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine::ui {

template <class H>
bool HasHandler(const Node& node) {
    for (const auto& c : node.Components()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    }
    return false;
}

// The first node from `from` up through its parents that has a handler.
template <class H>
Node* FindHandlerNode(Node* from) {
    for (Node* n = from; n; n = n->Parent()) {
        if (HasHandler<H>(*n)) return n;
    }
    return nullptr;
}

// Calls every handler on the node; false when it has none. Indexes rather
// than iterates: a handler may add components to its node.
template <class H, class Call>
bool SendTo(Node& node, Call&& call) {
    bool any = false;
    for (size_t i = 0; i < node.Components().size(); ++i) {
        Component* c = node.Components()[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (H* h = dynamic_cast<H*>(c)) {
            any = true;
            call(*h);
        }
    }
    return any;
}

// Calls every enabled handler on the node, whether the node is active or not: the closing
// events (exit, end of drag) of a node that was hidden while a pointer was on it.
template <class H, class Call>
void SendToHidden(Node& node, Call&& call) {
    for (size_t i = 0; i < node.Components().size(); ++i) {
        Component* c = node.Components()[i].get();
        if (!c->Enabled() || c->IsDestroying()) continue;
        if (H* h = dynamic_cast<H*>(c)) call(*h);
    }
}

// Sends to the first node up the chain that has a handler; returns that node.
template <class H, class Call>
Node* SendUp(Node* from, Call&& call) {
    Node* target = FindHandlerNode<H>(from);
    if (target) SendTo<H>(*target, call);
    return target;
}

}  // namespace engine::ui
