#pragma once
// A mask view the native layer may address; it is kept hidden.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
}  // namespace engine

class QADMask : public engine::Component {
public:
    engine::Handle<engine::Node> View;

    void Start() override;
    void Show(const std::string& val);
};
