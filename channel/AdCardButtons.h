#pragma once
// Wires a template's button to a card operation.
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}  // namespace engine

// The node of a template element given as a component (a picture that is also a button).
template <class C>
engine::Handle<engine::Node> NodeOf(const engine::Handle<C>& c) {
    return c ? engine::Handle<engine::Node>(&c->GetNode()) : engine::Handle<engine::Node>();
}

void OnCardButton(const engine::Handle<engine::Node>& node, const engine::Object& owner,
                  std::function<void()> action);
