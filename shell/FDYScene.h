#pragma once
// The scene object of the red-packet rain (tagged "FDY"): shows the rain before its
// first frame; the rain destroys this object when it closes.
#include "engine/core/Component.h"

class FDYScene : public engine::Component {
public:
    void Start() override;
};
