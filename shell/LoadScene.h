#pragma once
// The level loading scene: takes the previous scene's panels off the shell
// canvas, fills the loading bar, then loads the level "GameScene".
#include "engine/core/Component.h"

class LoadScene : public engine::Component {
protected:
    void Start() override;
};
