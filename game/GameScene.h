#pragma once
// Opens the shell's game overlay and its message panel with a short
// instruction when the game scene comes up, and tells the shell's side bar
// whether a battle runs, so that closing it resumes the battle it paused.
// While one of the game's own dialogs is open the overlay's buttons step
// aside, so the player sees one choice at a time.
#include "engine/core/Component.h"

class GameScene : public engine::Component {
public:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static constexpr const char* MessageZh = "寻找逃离地点!尽快逃出这里!";
    static constexpr const char* MessageEn = "Find a place to escape! Get out of here!";
};
