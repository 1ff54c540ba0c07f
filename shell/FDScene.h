#pragma once
// The scene object of the lucky bag (tagged "FD"): shows the bag before its
// first frame; the bag destroys this object when it closes.
#include "engine/core/Component.h"

class FDScene : public engine::Component {
public:
    void Start() override;
};
