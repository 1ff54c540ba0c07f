#pragma once
// The game scene's start-up component: before its first frame it starts the
// facade, which registers the scene's managers.
#include "engine/core/Component.h"

class GameMain : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
};
