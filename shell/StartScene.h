#pragma once
// Scene 1: shows the start screen, whose bar leads into "Main".
#include "engine/core/Component.h"

class StartScene : public engine::Component {
protected:
    void Start() override;
};
