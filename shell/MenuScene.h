#pragma once
// The home scene "MainScene": shows the home hub.
#include "engine/core/Component.h"

class MenuScene : public engine::Component {
protected:
    void Start() override;
};
