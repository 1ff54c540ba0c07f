#pragma once
// The home loading scene: as the level loading scene, then "MainScene".
#include "engine/core/Component.h"

class LoadHomeScene : public engine::Component {
protected:
    void Start() override;
};
