#pragma once
// The preference store of the current engine (added by the runtime).
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

inline PreferenceStore& Prefs() {
    return Engine::Current().Get<PreferenceStore>();
}

}  // namespace engine
