#pragma once
// Sounds and animation triggers of a character; a missing sound player or
// animation controller leaves the character silent or still, never broken.
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"

class ManagerAccess;

void PlayCharacterSound(const ManagerAccess& access, const char* name);

inline void SetCharacterTrigger(const engine::Handle<engine::Animator>& animator, std::string_view name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

inline void ResetCharacterTrigger(const engine::Handle<engine::Animator>& animator, std::string_view name) {
    if (engine::Animator* a = animator.Get()) a->ResetTrigger(name);
}
