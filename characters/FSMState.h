#pragma once
// A state of a finite state machine: an id and four overridable steps.
#include <cstdint>

class FSMSystem;

class FSMState {
public:
    explicit FSMState(int32_t id) : ID(id) {}
    virtual ~FSMState() = default;

    virtual void DoBeforeEntering() {}
    virtual void DoBeforeLeaving() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}

    const int32_t ID;
    // The machine the state was added to; set by AddState.
    FSMSystem* system = nullptr;
};

// A state that knows the manager owning its character.
template <class T>
class CharacterFSMState : public FSMState {
public:
    CharacterFSMState(int32_t id, T* owner) : FSMState(id), owner(owner) {}
    T* owner;
};
