#pragma once
// Whether a character's machine exists (it is built before the first frame) and is in a state.
#include <cstdint>
#include <memory>

#include "characters/FSMSystem.h"

inline bool InState(const std::unique_ptr<FSMSystem>& machine, int32_t id) {
    return machine && machine->currentState && machine->currentState->ID == id;
}
