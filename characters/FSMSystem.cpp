#include "characters/FSMSystem.h"

FSMSystem::FSMSystem(std::shared_ptr<FSMState> state) {
    currentState = state.get();
    currentHold = state;
    AddState(std::move(state));
    if (currentState) currentState->DoBeforeEntering();
}

void FSMSystem::AddState(std::shared_ptr<FSMState> state) {
    if (!state || statesDict.count(state->ID)) return;
    state->system = this;
    statesDict.emplace(state->ID, std::move(state));
}

void FSMSystem::DeleteState(int32_t id) {
    statesDict.erase(id);
}

void FSMSystem::PerformTranslate(int32_t id) {
    auto it = statesDict.find(id);
    if (it == statesDict.end()) return;
    std::shared_ptr<FSMState> nextHold = it->second;
    FSMState* next = nextHold.get();
    if (next == currentState) return;
    currentState->DoBeforeLeaving();
    prviousState = currentState;
    previousHold = currentHold;
    currentState = next;
    currentHold = std::move(nextHold);
    currentState->DoBeforeEntering();
}

void FSMSystem::Update() {
    if (currentState) currentState->Update();
}

void FSMSystem::FixedUpdate() {
    if (currentState) currentState->FixedUpdate();
}
