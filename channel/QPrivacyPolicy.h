#pragma once
// The privacy scene's component: it leads on into the game.
#include "engine/core/Component.h"

class QPrivacyPolicy : public engine::Component {
public:
    // Loads the scene after the privacy scene in the scene list.
    static void openGame();
    // Loads the privacy scene again.
    static void showPPScene();
};
