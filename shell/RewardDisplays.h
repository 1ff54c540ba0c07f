#pragma once
// Displays on other shell panels that a reward refreshes: the home panel's
// coins and brawns, the skin shop's coins, the level select's locks. Those
// panels connect here; an unconnected display has nothing to refresh.
#include <functional>

struct RewardDisplays {
    static std::function<void()> homeCoins;
    static std::function<void()> homeBrawns;
    static std::function<void()> shopCoins;
    static std::function<void()> levelLocks;

    static void HomeCoins();
    static void HomeBrawns();
    static void ShopCoins();
    static void LevelLocks();
    static void Reset();
};
