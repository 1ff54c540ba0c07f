#pragma once
// What the tap-to-fill pop-ups share: the reward table of the lucky bags, the
// meter, the close-button delay, the entrance of the bag's picture and the
// video request that ends a pop-up.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Node;
}  // namespace engine

namespace engine::ui {
class Button;
class Slider;
}  // namespace engine::ui

namespace luckybag {

// The kind passed to the reward notice.
constexpr int KindCoins = 1;
constexpr int KindBrawns = 2;

struct Prize {
    int kind = 0;
    int amount = 0;
};

// Draws an entry of the table (0 to 5; the seventh is never drawn).
int Draw();
// Logs and grants an entry: the lucky bag's coins or brawns, or the apology
// bag's brawns.
Prize GrantLuckyBag(int draw);
Prize GrantApologyBag(int draw);

// One tap: true once btnNum reaches threshold (the bar then shows full and
// btnNum starts again from 0).
bool Tap(float& btnNum, int btnMax, int threshold, engine::Handle<engine::ui::Slider> bar);
// Drains a tap a second, on real time, for as long as its panel lives.
engine::Routine Decay(float& btnNum, const int& btnMax, engine::Handle<engine::ui::Slider> bar);

// Shows the button at scale 0 and pops it in after `seconds` of real time.
engine::Routine CloseButtonDelay(engine::Handle<engine::ui::Button> button, int seconds, float fadeTime);
// Shows the node and pops in its first child, which then rocks between its
// rest and 20 degrees past it.
engine::Routine ItemEntrance(engine::Handle<engine::Node> item);

// The video of a full meter or rain; the pop-up goes at once, the answer comes
// later and grants when the video was watched.
void RequestVideo(const std::string& operation, std::function<void()> grant);

void SetTimeScale(float scale);
// The scene object that brought the pop-up ("FD" or "FDY").
void DestroyTagged(const std::string& tag);

}  // namespace luckybag
