#pragma once
// A cover of the nine-box draw: hidden once its box is open.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
}  // namespace engine

class GirdItem : public engine::Component {
public:
    // 1 opens (hides the cover), 0 closes; other values only set the state.
    void UpdateState(int value);
    void InitItem();

    int id = 0;
    int state = 0;
    engine::Handle<engine::Node> box;
};
