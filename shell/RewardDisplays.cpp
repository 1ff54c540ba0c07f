#include "shell/RewardDisplays.h"

std::function<void()> RewardDisplays::homeCoins;
std::function<void()> RewardDisplays::homeBrawns;
std::function<void()> RewardDisplays::shopCoins;
std::function<void()> RewardDisplays::levelLocks;

namespace {

void Run(const std::function<void()>& refresh) {
    if (refresh) refresh();
}

}  // namespace

void RewardDisplays::HomeCoins() {
    Run(homeCoins);
}
void RewardDisplays::HomeBrawns() {
    Run(homeBrawns);
}
void RewardDisplays::ShopCoins() {
    Run(shopCoins);
}
void RewardDisplays::LevelLocks() {
    Run(levelLocks);
}

void RewardDisplays::Reset() {
    homeCoins = nullptr;
    homeBrawns = nullptr;
    shopCoins = nullptr;
    levelLocks = nullptr;
}
