#pragma once
// The manager of the predator the user steers: its state machine and the
// operations other managers call on it.
#include <memory>
#include <vector>

#include "app/MangerBase.h"
#include "characters/FSMSystem.h"

class EnemyManager;

class PlayerManager : public MangerBase {
public:
    // Writes id + "_____更改状态" to the log, then the machine's transition.
    void PerformTranslate(int id);
    // Whether the current state is the death state.
    bool PlayerIsDeath() const;
    // Dies unless already dead or the game is in the main menu.
    virtual void PlayerDeath();

    std::unique_ptr<FSMSystem> playFSMSystem;
};
