/*
 * Turns node life-cycle events and button calls into AdShow triggers. OnEnable and OnDisable
 * choose by the name of their own node, so renaming a node silences its trigger; the show handlers
 * pass straight on.
 */
#include "channel/AdShowTriggers.h"

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/NodeAccess.h"

SW_REGISTER_COMPONENT(AdShowBtn);
SW_REGISTER_COMPONENT(AdShowOnE);

void AdShowBtn::OnEnable() {
    // On a node of another name the component sends nothing by itself and serves through its
    // button handlers.
    if (engine::NodeName(GetNode()) != "LevelUnlockedPanel") return;
    AdShow::ReqOperate(3);
    AdShow::AdWin();
}

void AdShowBtn::show_01() {
    AdShow::AdCom();
}
void AdShowBtn::show_05() {
    AdShow::AdLevelChoose();
}
void AdShowBtn::show_06() {
    AdShow::AdHome();
}
void AdShowBtn::show_08() {
    AdShow::AdInGame();
}
void AdShowBtn::show_09() {
    AdShow::AdInGamePause();
}
void AdShowBtn::showPause() {
    AdShow::AdPause();
}

void AdShowOnE::OnEnable() {
    const std::string& name = engine::NodeName(GetNode());
    if (name == "WinBox") {
        AdShow::ReqOperate(3);
        AdShow::AdWin();
    } else if (name == "LostBox") {
        AdShow::ReqOperate(4);
        AdShow::AdLost();
    }
}

void AdShowOnE::OnDisable() {
    const std::string& name = engine::NodeName(GetNode());
    if (name == "Loading" || name == "LoadingLabel") AdShow::AdLoadEnd();
}
