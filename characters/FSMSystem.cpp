#include "characters/FSMSystem.h"

FSMSystem::FSMSystem(std::shared_ptr<FSMState> state) {
    currentState = state.get();
    currentHold = state;
    AddState(state);
    if (state) state->DoBeforeEntering();
}

void FSMSystem::AddState(std::shared_ptr<FSMState> state) {
    if (!state || statesDict.count(state->ID)) return;
    state->system = this;
    statesDict.emplace(state->ID, std::move(state));
    ++revision;
}

void FSMSystem::DeleteState(int32_t id) {
    statesDict.erase(id);
    ++revision;
}

void FSMSystem::PerformTranslate(int32_t id) {
    if (id == currentId && revision == currentRevision) return;
    auto it = statesDict.find(id);
    if (it == statesDict.end()) return;
    if (it->second.get() == currentState) {
        currentId = id;
        currentRevision = revision;
        return;
    }
    std::shared_ptr<FSMState> nextHold = it->second;
    FSMState* next = nextHold.get();
    // Each call into a state holds it: transitions nested inside may drop the
    // machine's last reference to a deleted state.
    std::shared_ptr<FSMState> leaving = currentHold;
    leaving->DoBeforeLeaving();
    prviousState = currentState;
    previousHold = currentHold;
    currentState = next;
    currentHold = nextHold;
    // Known again once a translation finds the new state by its id (a call
    // made while leaving may have noted the old one).
    currentRevision = ~uint64_t{0};
    nextHold->DoBeforeEntering();
}

void FSMSystem::Update() {
    if (std::shared_ptr<FSMState> state = currentHold) state->Update();
}

void FSMSystem::FixedUpdate() {
    if (std::shared_ptr<FSMState> state = currentHold) state->FixedUpdate();
}
