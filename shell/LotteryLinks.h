#pragma once
// What the sign-in, wheel and draw panels reach outside themselves: the reward
// notice, the rewarded video and the stored values (the wallet displays are
// RewardDisplays').
#include <functional>
#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

namespace lottery {

// The reward notice: kind 1 coins, 2 brawns; done runs when it is collected.
void ShowReward(int kind, int amount, std::function<void()> done);
void ShowItemReward(const std::string& name, std::shared_ptr<const engine::Sprite> picture);

// A rewarded video for the placement; result true when it was watched.
void RequestVideo(const std::string& placement, std::function<void(bool)> result);

// Prefs: the value under the key, and a write that is saved at once.
int StoredInt(const std::string& key, int absent = 0);
void StoreInt(const std::string& key, int value);

}  // namespace lottery
