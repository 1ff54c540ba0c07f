#pragma once
// A minimal state machine: states keyed by id, exactly one current. There are
// no transition tables: states or their owner ask for a state by id.
#include <cstdint>
#include <map>
#include <memory>

#include "characters/FSMState.h"

class FSMSystem {
public:
    // Enters the initial state at once (its DoBeforeEntering runs here).
    explicit FSMSystem(std::shared_ptr<FSMState> state);

    // Ignored when the id is taken (the state's system stays unset).
    void AddState(std::shared_ptr<FSMState> state);
    void DeleteState(int32_t id);
    // Leave the current state and enter the one under id; nothing for an
    // absent id or the current one.
    void PerformTranslate(int32_t id);
    void Update();
    void FixedUpdate();

    FSMState* currentState = nullptr;
    FSMState* prviousState = nullptr;  // spelled so
    // Changed through AddState and DeleteState.
    std::map<int32_t, std::shared_ptr<FSMState>> statesDict;

private:
    // Most deciders ask for a state every frame: asking for the current one is
    // answered without a look into the dictionary while it is as it was.
    int32_t currentId = 0;
    uint64_t revision = 0, currentRevision = ~uint64_t{0};
    // Deleting the current state must not leave currentState dangling.
    std::shared_ptr<FSMState> currentHold, previousHold;
};

struct PlayerStateConst {
    static constexpr int32_t PlayerIdleState = 1;
    static constexpr int32_t PlayerRestState = 2;
    static constexpr int32_t PlayerJumpState = 3;
    static constexpr int32_t PlayerAttackState = 4;
    static constexpr int32_t PlayerHitUpState = 5;
    static constexpr int32_t PlayerEatingState = 6;
    static constexpr int32_t PlayerRoaringState = 7;
    static constexpr int32_t PlayerDiethState = 8;
};

struct EnemyStateConst {
    static constexpr int32_t EnemyIdleState = 1;
    static constexpr int32_t EnemyChaseState = 2;
    static constexpr int32_t EnemyJumpState = 3;
    static constexpr int32_t EnemyAttackState = 4;
    static constexpr int32_t EnemyHitUpState = 5;
    static constexpr int32_t EnemyEatingState = 6;
    static constexpr int32_t EnemyRoaringState = 7;
    static constexpr int32_t EnemyDiethState = 8;
};
