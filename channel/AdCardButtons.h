#pragma once
// Wires a template's button to a card operation.
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

void OnCardButton(const engine::Handle<engine::Node>& node, const engine::Object& owner,
                  std::function<void()> action);
