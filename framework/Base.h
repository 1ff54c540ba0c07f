#pragma once
// Base components of the framework: Base (message subscription helpers),
// Manager (every manager component) and View (every view).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/Interfaces.h"

namespace Framework {

class Base : public engine::Component {
protected:
    // Both talk to the controller singleton directly; an empty list does nothing.
    void RegisterMessage(IView* view, const std::vector<std::string>& messages);
    void RemoveMessage(IView* view, const std::vector<std::string>& messages);
};

// A manager component. Its start and frame-tick handlers do nothing (the
// engine's defaults), so managers without their own ticks are never visited.
class Manager : public Base, public IManager {};

class View : public Base, public IView {
public:
    void OnMessage(IMessage& message) override { (void)message; }
};

}  // namespace Framework
