/*
 * Reads a clip setting from JSON and loads the named clip through the current engine.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Settings.h"

namespace engine {

bool ReadSetting(const Json& j, std::shared_ptr<const AudioClip>& out, const SettingContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    // False means the wrong JSON type, and out keeps its old clip.
    if (!j.is_string()) return false;
    out = LoadAudioClip(j.get<std::string>());
    if (!out) ctx.Warn("no sound clip \"" + j.get<std::string>() + "\"");
    return true;
}

}  // namespace engine
