#pragma once
// Components that add their state to scene dumps ("text", "value", "fill",
// "alpha", "interactable", ...) implement this next to engine::Component.
#include <nlohmann/json.hpp>

namespace engine {

class Inspectable {
public:
    virtual ~Inspectable() = default;
    // Adds keys to the node's dump entry; later components may add more keys.
    virtual void Inspect(nlohmann::json& entry) const = 0;
};

}  // namespace engine
