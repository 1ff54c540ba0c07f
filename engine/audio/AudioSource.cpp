/*
 * Keeps playback as a position in seconds that Advance moves on, with a mixer channel as the
 * audible side of it. Play resets the position, registers with the audio system and starts a
 * channel; Stop, disabling and the end of a clip that does not loop give the channel back.
 * Position and channel are separate, so with no device or no free channel a tracked source still
 * runs its clip's length in silence.
 */
#include "engine/audio/AudioSource.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/NodeAccess.h"

namespace engine {
namespace {
// Frame times are floats summed in double: a clip that should end exactly on
// a frame must not run one frame long because of rounding.
constexpr double EndTolerance = 1e-6;
}  // namespace

const ComponentRegistration<AudioSource> AudioSource::registration(
    "AudioSource", {Field("clip", &AudioSource::clip), Field("loop", &AudioSource::loop),
                    Field("volume", &AudioSource::volume), Field("mute", &AudioSource::mute),
                    Field("playOnAwake", &AudioSource::playOnAwake)});

AudioSource::~AudioSource() {
    if (channel >= 0 && system) system->ReleaseChannel(channel);
}

void AudioSource::Play() {
    if (!clip) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("Cannot play \"" + clip->Name() + "\" on " + NodePath(GetNode()) +
                     ": the sound player is disabled or its node inactive");
        return;
    }
    if (!system) system = AudioSystem::Current();
    playing = true;
    paused = false;
    position = 0.0;
    if (system) {
        // The rest of this frame does not count: started in a frame of 0.016 s, the position is
        // still 0 after it and moves from the next frame on.
        heldFrame = system->Frame();
        system->Track(*this);
    }
    StartChannel();
}

void AudioSource::Pause() {
    if (!playing || paused) return;
    paused = true;
    if (channel >= 0) Mix_Pause(channel);
}

void AudioSource::UnPause() {
    if (!IsPaused()) return;
    paused = false;
    if (system) heldFrame = system->Frame();
    // While the whole application is paused the channel stays held; just this source's own pause
    // is lifted.
    if (channel >= 0 && !(system && system->ApplicationPaused())) Mix_Resume(channel);
}

void AudioSource::Stop() {
    playing = false;
    paused = false;
    position = 0.0;
    ReleaseChannel();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> value) {
    if (value == clip) return;
    Stop();
    clip = std::move(value);
}

// Leaves the channel alone; Advance reads the flag at the end of the clip and stops or restarts
// there.
void AudioSource::SetLoop(bool value) {
    loop = value;
}

void AudioSource::SetVolume(float value) {
    // clamp would let NaN through, since its comparisons are all false.
    volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMixGain(float value) {
    mixGain = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    ApplyVolume();
}

float AudioSource::EffectiveVolume() const {
    // Checked and clamped again because scene settings write the field directly, past SetVolume.
    if (mute || std::isnan(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f) * mixGain * AudioSystem::MasterVolume();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

bool AudioSource::Advance(double dt, int64_t frame) {
    if (!playing) return false;
    if (paused || frame == heldFrame) return true;
    const double length = clip ? clip->Length() : 0.0;
    position += dt;
    if (position + EndTolerance < length) return true;
    if (!loop) {
        Stop();
        return false;
    }
    // A long frame may cover several passes: at 4.5 s in a 2 s clip the position becomes 0.5. The
    // next line turns a remainder within the tolerance of the end into a fresh start.
    position = length > 0.0 ? std::fmod(position, length) : 0.0;
    if (position + EndTolerance >= length) position = 0.0;
    // Looping was switched on after the channel started once through.
    if (channel >= 0 && !channelLoops) StartChannel();
    return true;
}

void AudioSource::StartChannel() {
    if (!system || !clip || !system->DeviceOpen()) {
        ReleaseChannel();
        return;
    }
    // A channel already held is used again, so replaying does not take a second one.
    if (channel < 0) channel = system->AcquireChannel(*this);
    if (channel < 0) return;
    channelLoops = loop;
    // Set before the voice starts, so it does not begin at the level the channel had before.
    ApplyVolume();
    if (!system->StartVoice(channel, *clip, loop)) {
        ReleaseChannel();
        return;
    }
    if (system->ApplicationPaused()) Mix_Pause(channel);
}

void AudioSource::ReleaseChannel() {
    if (channel >= 0 && system) system->ReleaseChannel(channel);
    channel = -1;
}

void AudioSource::ApplyVolume() const {
    if (channel >= 0 && system) system->ApplyVolume(channel, EffectiveVolume());
}

void AudioSource::Detach() {
    // With these cleared, the destructor and later calls cannot reach the departed system; a later
    // Play looks up the current one.
    channel = -1;
    tracked = false;
    system = nullptr;
}

}  // namespace engine
