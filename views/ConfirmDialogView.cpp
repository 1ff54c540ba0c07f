/*
 * Finds the two optional buttons in OnCreate and connects them in Start, so the handles must be
 * filled first.
 */
#include "views/ConfirmDialogView.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "views/UIManager.h"

void ConfirmDialogView::OnCreate() {
    if (engine::Node* n = GetNode().FindChild("Cancel_BTN"))
        Cancel_BTN = n->GetComponent<engine::ui::Button>();
    if (engine::Node* n = GetNode().FindChild("Enter_BTN")) Enter_BTN = n->GetComponent<engine::ui::Button>();
}

void ConfirmDialogView::Start() {
    if (Cancel_BTN) Cancel_BTN->onClick.Subscribe([this] { Cancel_BTNOnClick(); }, this);
    // The call is virtual, so the derived dialog's handler runs.
    if (Enter_BTN) Enter_BTN->onClick.Subscribe([this] { Enter_BTNOnClick(); }, this);
}

void ConfirmDialogView::Cancel_BTNOnClick() {
    PlayerOnClickAudio();
    // Without this, a game stopped for the dialog would stay frozen after it closes.
    engine::Engine::Current().time.SetTimeScale(1.0f);
    if (UIManager* ui = uiManager()) ui->PopPanel();
}
