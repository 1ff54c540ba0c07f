#pragma once
// Displays on other shell panels that a reward or a purchase refreshes: the
// home panel's coins and brawns, the shops' coins, the level select's locks,
// and the coin offer shown when money is short. A display refreshes only when
// its panel is live (no hidden panel is made just to be refreshed). Tests set
// a hook to see a refresh instead.
#include <functional>

struct RewardDisplays {
    static inline std::function<void()> homeCoins;
    static inline std::function<void()> homeBrawns;
    static inline std::function<void()> shopCoins;
    static inline std::function<void()> levelLocks;
    static inline std::function<void()> getCoinsPanel;

    static void HomeCoins();
    static void HomeBrawns();
    static void ShopCoins();
    static void LevelLocks();
    static void ShowGetCoins();
    static void Reset();
};
