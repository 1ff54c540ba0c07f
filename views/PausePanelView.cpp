#include "views/PausePanelView.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/GameManager.h"
#include "views/UIManager.h"

SW_REGISTER_COMPONENT(PausePanelView);

void PausePanelView::OnCreate() {
    if (engine::Node* n = GetNode().FindChild("Cancel_BTN"))
        Cancel_BTN = n->GetComponent<engine::ui::Button>();
    if (engine::Node* n = GetNode().FindChild("Enter_BTN")) Enter_BTN = n->GetComponent<engine::ui::Button>();
}

void PausePanelView::Start() {
    if (Cancel_BTN) Cancel_BTN->onClick.Subscribe([this] { Cancel_BTNOnClick(); }, this);
    if (Enter_BTN) Enter_BTN->onClick.Subscribe([this] { Enter_BTNOnClick(); }, this);
}

void PausePanelView::Cancel_BTNOnClick() {
    PlayerOnClickAudio();
    engine::Engine::Current().time.SetTimeScale(1.0f);
    if (UIManager* ui = uiManager()) ui->PopPanel();
}

void PausePanelView::Enter_BTNOnClick() {
    PlayerOnClickAudio();
    engine::Engine::Current().time.SetTimeScale(1.0f);
    if (GameManager* game = gameManager()) game->SetGameState(GameState::MainMenu);
}
