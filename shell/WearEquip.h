#pragma once
// Shows the accessory in use ("CurrentWearNum", an index into `wears`) on the
// predator; none when the key is absent or out of range.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
}  // namespace engine

class WearEquip : public engine::Component {
public:
    static constexpr const char* CurrentWearKey = "CurrentWearNum";
    // Only the first four accessories can be worn.
    static constexpr int WearableCount = 4;

    std::vector<engine::Handle<engine::Node>> wears;

protected:
    void Start() override;
};
