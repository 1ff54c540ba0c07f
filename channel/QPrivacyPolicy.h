#pragma once
// The privacy scene's component: it leads on into the game at once (the
// native layer decides whether the user sees the consent screen), and wires
// the screen's buttons: agree, exit, read the policy.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
}  // namespace engine

namespace engine::ui {
class Button;
}
class QPPDetails;

class QPrivacyPolicy : public engine::Component {
public:
    static constexpr const char* ConsentKey = "Agree to the privacy policy";
    static constexpr const char* ConsentValue = "Agreed";

    void OnCreate() override;
    void Start() override;

    // Loads the scene after the privacy scene in the scene list.
    static void openGame();
    // Loads the privacy scene again.
    static void showPPScene();
    // The native layer shows the policy.
    void showPP();
    // The native layer's quit flow.
    void onExit();
    // Stores the consent, then goes on into the game.
    void onEnter();

    engine::Handle<engine::Node> view;
    engine::Handle<engine::ui::Button> agreeBtn;
    engine::Handle<engine::ui::Button> exitBtn;
    // Opens the policy panel (details), whose own button asks the native layer.
    engine::Handle<engine::ui::Button> policyBtn;
    engine::Handle<QPPDetails> details;
};
