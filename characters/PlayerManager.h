#pragma once
// The manager of the predator the user steers: its state machine and the
// operations other managers call on it.
#include <memory>
#include <vector>

#include "app/MangerBase.h"
#include "characters/FSMSystem.h"

class EnemyManager;
namespace engine {
class Node;
}

class PlayerManager : public MangerBase {
public:
    // Writes id + "_____更改状态" to the log, then the machine's transition.
    void PerformTranslate(int id);
    // To the idle state (1), from any state.
    void PlayerIdle();
    // To the rest state (2), from any state.
    void PlayerRest();
    // The player object: the scene node "Player" (or the one made from "Prefab/Player").
    engine::Node* playerObj() const;

    // Whether the current state is the death state.
    bool PlayerIsDeath() const;
    // Dies unless already dead or the game is in the main menu.
    virtual void PlayerDeath();

    std::unique_ptr<FSMSystem> playFSMSystem;
};
