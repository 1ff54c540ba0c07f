#pragma once
// The scene object of the apology bag (tagged "FD"): shows the bag before its
// first frame; the bag destroys this object when it closes.
#include "engine/core/Component.h"

class ApologizeFDScene : public engine::Component {
public:
    void Start() override;
};
