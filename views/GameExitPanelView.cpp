#include "views/GameExitPanelView.h"

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "views/UIManager.h"

SW_REGISTER_COMPONENT(GameExitPanelView);

void GameExitPanelView::OnCreate() {
    if (engine::Node* n = GetNode().FindChild("Cancel_BTN"))
        Cancel_BTN = n->GetComponent<engine::ui::Button>();
    if (engine::Node* n = GetNode().FindChild("Enter_BTN")) Enter_BTN = n->GetComponent<engine::ui::Button>();
}

void GameExitPanelView::Start() {
    if (Cancel_BTN) Cancel_BTN->onClick.Subscribe([this] { Cancel_BTNOnClick(); }, this);
    if (Enter_BTN) Enter_BTN->onClick.Subscribe([this] { Enter_BTNOnClick(); }, this);
}

// Both buttons restart game time, although the menu below runs with it stopped.
void GameExitPanelView::Cancel_BTNOnClick() {
    PlayerOnClickAudio();
    engine::Engine::Current().time.SetTimeScale(1.0f);
    if (UIManager* ui = uiManager()) ui->PopPanel();
}

void GameExitPanelView::Enter_BTNOnClick() {
    PlayerOnClickAudio();
    engine::Engine::Current().time.SetTimeScale(1.0f);
    AdShow::AdQuit();
}
