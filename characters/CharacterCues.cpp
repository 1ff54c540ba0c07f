#include "characters/CharacterCues.h"

#include "app/base/ManagerAccess.h"
#include "audio/AudioManager.h"

void PlayCharacterSound(const ManagerAccess& access, const char* name) {
    if (AudioManager* audio = access.audioManager()) audio->PlaySFX(name);
}
