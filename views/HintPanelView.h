#pragma once
// A hint for the player (a refused upgrade) with a rewarded video that buys
// adventure points. The text arrives as "SetHitMessage" right after the
// dialog is pushed.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "views/APanelViewBase.h"

struct HintPanelViewNotiConst {
    static constexpr const char* SetHitMessage = "SetHitMessage";
};

class HintPanelView : public APanelViewBase {
public:
    static constexpr float VideoPoints = 400.0f;

    engine::Handle<engine::ui::Text> HitText;
    engine::Handle<engine::ui::Button> Enter_BTN;
    engine::Handle<engine::ui::Button> Ad_BTN;

    std::vector<std::string> MessageList() const { return {HintPanelViewNotiConst::SetHitMessage}; }

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnMessage(Framework::IMessage& message) override;

    void SetHitMessage(const std::string& message);
    void Enter_BTNOnClick();
    void Ad_BTNOnClick();
    // The rewarded video's outcome; it may come after the dialog is gone.
    static void OnVideoResult(engine::Handle<HintPanelView> dialog, bool success);
};
