#pragma once
// The channel-dependent buttons of a screen (privacy policy, more games, log
// out) and the contact e-mail, as the native layer's channel record asks.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace engine {
class Node;
}  // namespace engine

class ChannelObj;

class AdShowView : public engine::Component {
public:
    engine::Handle<engine::Node> policyButton;
    engine::Handle<engine::Node> moreButton;
    engine::Handle<engine::Node> resButton;
    engine::Handle<engine::ui::Text> emailText;
    engine::Handle<engine::Camera> iconCamera;  // kept for the templates; not used
    // False where the screen's own handler asks before logging out.
    bool bindLogout = true;

    void Start() override;
    void Apply(const ChannelObj& info);

    void OnClickPolicyButton();
    void OnClickMoreButton();
    void OnClickLogoutButton();
};

// Asks for the icon ad on screens without their own ad buttons.
class AdShowNotBtnView : public engine::Component {
public:
    engine::Handle<engine::Camera> iconCamera;  // kept for the templates; not used

    void Start() override;
};
