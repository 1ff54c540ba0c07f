/*
 * Refreshes wallet and lock displays on other panels after a reward or purchase. Each entry point
 * passes its hook and its real refresh to Run, which calls exactly one of them.
 */
#include "shell/RewardDisplays.h"

#include "shell/GetCoinsPanel.h"
#include "shell/GunShopPanel.h"
#include "shell/LevelPanel.h"
#include "shell/MainPanel.h"
#include "shell/ShopPanel.h"
#include "shell/SkinShopPanel.h"
#include "shell/UIManagerQ.h"

namespace {

// Gives null when no such panel is live or when it is not a T, so callers test the result.
template <class T>
T* Live(const char* panelClass) {
    return dynamic_cast<T*>(UIManagerQ::Instance().Live(panelClass));
}

// The hook when a test set one, else the real refresh.
void Run(const std::function<void()>& hook, const std::function<void()>& refresh) {
    if (hook)
        hook();
    else
        refresh();
}

}  // namespace

void RewardDisplays::HomeCoins() {
    Run(homeCoins, [] {
        if (auto* home = Live<MainPanel>("MainPanel")) home->ChangeCoins();
    });
}

void RewardDisplays::HomeBrawns() {
    Run(homeBrawns, [] {
        if (auto* home = Live<MainPanel>("MainPanel")) home->ChangeBrawn();
    });
}

void RewardDisplays::ShopCoins() {
    Run(shopCoins, [] {
        // The three shops are tried independently, so more than one can refresh in a call.
        if (auto* shop = Live<SkinShopPanel>("SkinShopPanel")) shop->ChangeCoins();
        if (auto* shop = Live<ShopPanel>("ShopPanel")) shop->ChangeCoins();
        if (auto* shop = Live<GunShopPanel>("GunShopPanel")) shop->ChangeCoins();
    });
}

void RewardDisplays::LevelLocks() {
    Run(levelLocks, [] {
        if (auto* levels = Live<LevelPanel>("LevelPanel")) levels->SetUnLockingStatus();
    });
}

void RewardDisplays::ShowGetCoins() {
    Run(getCoinsPanel, [] { UIManagerQ::Instance().ShowPanel<GetCoinsPanel>(); });
}

void RewardDisplays::Reset() {
    // The hooks are static and would outlast a test; an empty one sends Run back to the real
    // refresh.
    homeCoins = nullptr;
    homeBrawns = nullptr;
    shopCoins = nullptr;
    levelLocks = nullptr;
    getCoinsPanel = nullptr;
}
