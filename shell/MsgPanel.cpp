/*
 * Shows the message box and then asks for the in-game ad card; the OK button hides the box through
 * the UI manager, by its type.
 */
#include "shell/MsgPanel.h"

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(MsgPanel, BasePanel, engine::Field("message", &MsgPanel::message),
                                engine::Field("okBtm", &MsgPanel::okBtm));

void MsgPanel::Init() {
    OnClick(okBtm, [] { UIManagerQ::Instance().HidePanel<MsgPanel>(); });
}

void MsgPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdInGame();
}
