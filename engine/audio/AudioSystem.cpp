/*
 * Lends mixer channels to audio sources and keeps the two in step. owners and voices are parallel
 * arrays indexed by channel: AcquireChannel binds a source, StartVoice then sets the channel
 * looping the carrier with its Voice as an effect, and ReleaseChannel undoes both. Once a frame
 * BeginFrame passes the engine's pause on to the channels; AfterLateTick then takes back channels
 * whose source died and advances the tracked sources. The master volume and the mixer's holder are
 * process-wide, not per system.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipDecoder.h"
#include "engine/audio/ClipStream.h"
#include "engine/audio/MixerDevice.h"
#include "engine/audio/Voice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
float masterVolume = 1.0f;
// The mixer is one per process; channels of two systems would collide.
const AudioSystem* mixerHolder = nullptr;

// Alive() is false both for a source that died and for a channel never bound; AfterLateTick needs
// the difference to halt only the former.
bool WasBound(const Handle<AudioSource>& owner) {
    return !(owner == Handle<AudioSource>());
}

// The carrier every channel loops: silence the voices write over. Its length
// only sets how often the mixer wraps it.
constexpr size_t CarrierFrames = 1024;
}  // namespace

void AudioSystem::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);  // a quick-loaded chunk: the silence stays ours
}

AudioSystem::AudioSystem(Engine& owner) : engine(owner) {
    masterVolume = 1.0f;
    if (mixerHolder) {
        Log::Warning("Another audio system holds the audio device; this one runs silent");
        // device stays null, so DeviceOpen is false and AcquireChannel answers -1.
        return;
    }
    mixerHolder = this;
    device = std::make_unique<MixerDevice>();
    if (!device->Open()) return;
    const MixerFormat format = OpenMixerFormat();
    // With two channels this is 1024 * 2 * 2 = 4096 bytes. The chunk made from it points into this
    // buffer instead of copying it, so the vector must not be resized while the carrier lives.
    carrierSilence.assign(CarrierFrames * sizeof(int16_t) * static_cast<size_t>(std::max(1, format.channels)),
                          0);
    carrier.reset(Mix_QuickLoad_RAW(carrierSilence.data(), static_cast<Uint32>(carrierSilence.size())));
    ResizeChannels(static_cast<size_t>(Mix_AllocateChannels(InitialChannels)));
}

AudioSystem::~AudioSystem() {
    // A tracked source need not hold a channel, so both lists are walked. A source can be in both,
    // so Detach has to bear a second call.
    for (auto& owner : owners) {
        if (AudioSource* source = owner.Get()) source->Detach();
    }
    for (auto& entry : tracked) {
        if (AudioSource* source = entry.Get()) source->Detach();
    }
    owners.clear();
    tracked.clear();
    // Closing halts every channel: after it no voice is read any more.
    device.reset();
    voices.clear();
    carrier.reset();
    // A silent second system must not give up the holder's claim.
    if (mixerHolder == this) mixerHolder = nullptr;
}

AudioSystem* AudioSystem::Current() {
    Engine* current = Engine::CurrentOrNull();
    return current ? current->Find<AudioSystem>() : nullptr;
}

void AudioSystem::SetMasterVolume(float value) {
    // NaN is caught first because clamp would hand it back unchanged.
    masterVolume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (AudioSystem* system = Current()) system->ApplyMasterVolume();
}

float AudioSystem::MasterVolume() {
    return masterVolume;
}

bool AudioSystem::DeviceOpen() const {
    return device && device->Open();
}

int AudioSystem::ChannelsInUse() const {
    return static_cast<int>(
        std::count_if(owners.begin(), owners.end(), [](const auto& o) { return o.Alive(); }));
}

AudioSource* AudioSystem::ChannelOwner(int channel) const {
    if (channel < 0 || channel >= ChannelCount()) return nullptr;
    return owners[static_cast<size_t>(channel)].Get();
}

int64_t AudioSystem::Frame() const {
    return engine.time.FrameCount();
}

int AudioSystem::AcquireChannel(AudioSource& source) {
    if (!DeviceOpen()) return -1;
    for (size_t i = 0; i < owners.size(); ++i) {
        // A channel whose source has died counts as free even before AfterLateTick halts it;
        // StartVoice halts whatever still sounds there.
        if (!owners[i].Alive()) {
            owners[i] = Handle<AudioSource>(&source);
            return static_cast<int>(i);
        }
    }
    // All bound: double the channels; the playing ones keep playing.
    const size_t before = owners.size();
    const int wanted = std::max(InitialChannels, static_cast<int>(before) * 2);
    ResizeChannels(static_cast<size_t>(std::max(0, Mix_AllocateChannels(wanted))));
    if (owners.size() <= before) {
        Log::Warning(std::string("The mixer cannot add channels: ") + Mix_GetError());
        return -1;
    }
    // The first added channel goes to the source: growing from 8 to 16 returns channel 8.
    owners[before] = Handle<AudioSource>(&source);
    return static_cast<int>(before);
}

// Voices are held by pointer because the mixer keeps each one's address as effect data; growing
// the vector must not move them.
void AudioSystem::ResizeChannels(size_t count) {
    owners.resize(count);
    while (voices.size() < count)
        voices.push_back(std::make_unique<Voice>());
}

void AudioSystem::ReleaseChannel(int channel) {
    // The range check also keeps out -1, AcquireChannel's failure value, which SDL_mixer would
    // take as every channel.
    if (channel < 0 || channel >= ChannelCount()) return;
    // Halt before Clear: until then the mixer's thread may still be reading the voice.
    Mix_HaltChannel(channel);
    voices[static_cast<size_t>(channel)]->Clear();
    owners[static_cast<size_t>(channel)].Reset();
}

// On false the channel stays bound to its source; giving it back is up to the caller.
bool AudioSystem::StartVoice(int channel, const AudioClip& clip, bool loop) {
    if (channel < 0 || channel >= ChannelCount() || !carrier) return false;
    // Halting also takes the channel's effect off: the voice is the main thread's again.
    Mix_HaltChannel(channel);
    Voice& voice = *voices[static_cast<size_t>(channel)];
    const MixerFormat format = OpenMixerFormat();
    if (clip.Streamed()) {
        std::string error;
        auto stream = ClipStream::Open(clip.File(), *clip.Wave(), format.rate, loop, error);
        if (!stream) {
            Log::Warning("Cannot stream \"" + clip.Name() + "\" (" + clip.File().string() + "): " + error);
            return false;
        }
        voice.Play(std::move(stream), format.channels);
    } else {
        auto samples = clip.Samples();
        if (!samples || samples->Frames() == 0) return false;
        voice.Play(std::move(samples), loop, format.channels);
    }
    // The effect goes on before the channel starts, so the first buffer already passes through the
    // voice. The channel must be halted by now, since starting one that still plays would drop the
    // new effect. The carrier loops without end (-1), even for a clip that plays once.
    if (Mix_RegisterEffect(channel, &Voice::Effect, nullptr, &voice) == 0 ||
        Mix_PlayChannel(channel, carrier.get(), -1) < 0) {
        Log::Warning("Mixer refused \"" + clip.Name() + "\": " + Mix_GetError());
        Mix_HaltChannel(channel);
        voice.Clear();
        return false;
    }
    return true;
}

void AudioSystem::Track(AudioSource& source) {
    // The flag keeps a source from being listed twice, which would advance it twice a frame.
    if (source.tracked) return;
    source.tracked = true;
    tracked.emplace_back(&source);
}

void AudioSystem::ApplyVolume(int channel, float volume) const {
    if (channel < 0 || channel >= ChannelCount()) return;
    // Maps 0..1 to the mixer's 0..128, so 0.3 gives 38. The master volume is not multiplied in
    // here.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void AudioSystem::ApplyMasterVolume() const {
    for (const auto& owner : owners) {
        if (AudioSource* source = owner.Get()) source->ApplyVolume();
    }
}

void AudioSystem::BeginFrame() {
    SetDevicePaused(engine.Paused());
}

void AudioSystem::SetDevicePaused(bool value) {
    // Acts only on a change, so calling it every frame neither restarts channels nor moves
    // resumeFrame.
    if (value == devicePaused) return;
    devicePaused = value;
    if (!value) resumeFrame = Frame();
    for (size_t i = 0; i < owners.size(); ++i) {
        AudioSource* source = owners[i].Get();
        if (!source) continue;
        if (value) {
            Mix_Pause(static_cast<int>(i));
        } else if (!source->IsPaused()) {
            Mix_Resume(static_cast<int>(i));
        }
    }
}

void AudioSystem::AfterLateTick() {
    // A frame that decoded clips may have passed the library's budget.
    if (AudioClipLibrary* library = engine.Find<AudioClipLibrary>()) library->TrimIfDecoded();
    // A source that went without giving its channel back must not go on sounding.
    for (size_t i = 0; i < owners.size(); ++i) {
        if (WasBound(owners[i]) && !owners[i].Alive()) ReleaseChannel(static_cast<int>(i));
    }
    // In the background, and in the frame that comes back from it, time stands still.
    const bool advance = !devicePaused && Frame() != resumeFrame;
    const double dt = advance ? static_cast<double>(engine.time.UnscaledDeltaTime()) : 0.0;
    const int64_t frame = Frame();
    size_t kept = 0;
    // Compacts in place: kept never passes i, so no unread entry is overwritten. With three
    // entries where the second ends, the third moves to index 1. Dead sources drop out here too,
    // even while dt is 0.
    for (size_t i = 0; i < tracked.size(); ++i) {
        AudioSource* source = tracked[i].Get();
        if (!source) continue;
        if (source->Advance(dt, frame)) {
            tracked[kept++] = tracked[i];
        } else {
            source->tracked = false;
            // Without a channel and off the tracked list, the source is out of the destructor's
            // reach, so its pointer to this system has to go now or it could dangle.
            if (source->channel < 0) source->system = nullptr;
        }
    }
    tracked.resize(kept);
}

}  // namespace engine
