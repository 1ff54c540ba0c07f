/*
 * Offers 2000 coins and leaves the wiring, showing, hiding and reward flow to the shared offer
 * helpers. The panel supplies what is particular to it: the grant and the two pairs of messages.
 */
#include "shell/GetCoinsPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "shell/BrawnManager.h"
#include "shell/OfferPanel.h"
#include "shell/RewardDisplays.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(GetCoinsPanel, BasePanel, engine::Field("noBtn", &GetCoinsPanel::noBtn),
                                engine::Field("freeBtn", &GetCoinsPanel::freeBtn));

void GetCoinsPanel::Init() {
    offer::Wire(*this, noBtn, freeBtn, [this] { GetCoins(); });
}

void GetCoinsPanel::GetCoins() {
    offer::Reward<GetCoinsPanel>("Coins",
                                 [] {
                                     // The wallet changes before the displays are refreshed, so
                                     // the new balance is there to show. Nothing is captured, so
                                     // the grant does not depend on a live panel.
                                     BrawnManager::Instance().AddCoins(2000);
                                     RewardDisplays::HomeCoins();
                                     RewardDisplays::ShopCoins();
                                 },
                                 {"恭喜成功领取2000金币!", "Congratulations on successfully get 2000 coins!"},
                                 {"领取金币失败!", "Failed to collect coins!"});
}

void GetCoinsPanel::ShowPanel() {
    offer::Show(*this);
}

void GetCoinsPanel::HidePanel(Callback cellBack) {
    offer::Hide(*this, std::move(cellBack));
}
