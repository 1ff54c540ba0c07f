/*
 * Offers brawns for a reward through the shared offer helpers: Init wires the two buttons, with
 * GetBrawn as the action, and showing and hiding are passed on to offer as well.
 */
#include "shell/BrawnPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "shell/BrawnManager.h"
#include "shell/OfferPanel.h"
#include "shell/RewardDisplays.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(BrawnPanel, BasePanel, engine::Field("noBtn", &BrawnPanel::noBtn),
                                engine::Field("freeBtn", &BrawnPanel::freeBtn));

void BrawnPanel::Init() {
    offer::Wire(*this, noBtn, freeBtn, [this] { GetBrawn(); });
}

void BrawnPanel::GetBrawn() {
    offer::Reward<BrawnPanel>("Brawns",
                              [] {
                                  // AddBrawns ignores BrawnsMax: from 5 the total becomes 15,
                                  // which AddBrawnByTime would refuse at a cap of 10. The home
                                  // display is refreshed after the change.
                                  BrawnManager::Instance().AddBrawns(10);
                                  RewardDisplays::HomeBrawns();
                              },
                              {"恭喜成功领取10体力!", "Congratulations on successfully get 10 brawns!"},
                              {"领取体力失败!", "Failed to collect brawns!"});
}

void BrawnPanel::ShowPanel() {
    offer::Show(*this);
}

void BrawnPanel::HidePanel(Callback cellBack) {
    offer::Hide(*this, std::move(cellBack));
}
