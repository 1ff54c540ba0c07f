#pragma once
// AudioSystem: owns the audio device and the mixer channels, and moves every
// playing AudioSource on by the frame's real time after the after-frame tick
// (engine frame step 10).
//
// What plays is decided by the engine clock, never by the mixer: a source's
// position advances by the unscaled frame time (menus stop game time and the
// music must go on), a non-looping source stops once its clip's length has
// passed, and the mixer channel is only told to start, pause, resume and halt.
// So the dummy driver, a real device and no device at all give the same
// states, and nothing is shared with the mixer's thread (its finished-channel
// callback is not used). While the application is in the background
// (Engine::Paused) the channels are paused and positions stand still.
//
// A source's position starts counting in the frame after Play (and after
// UnPause): the time of the frame it was started in had already passed.
//
// Add it right after the platform: engine.AddSystem(std::make_unique<AudioSystem>(engine)).
// Without one, sources keep their state but time does not pass for them.
// One system holds the device at a time; a second one runs silent. Main thread only.
//
// Each mixer channel plays a silent carrier and its Voice writes the clip over
// it (see Voice), so clips are held compact or streamed rather than in the
// device's format.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"

struct Mix_Chunk;

namespace engine {

class AudioClip;
class AudioSource;
class Engine;
class MixerDevice;
class Voice;

class AudioSystem final : public FrameSystem {
public:
    // The mixer's own start-up count; more are allocated as sources need them.
    static constexpr int InitialChannels = 8;

    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system of the current engine, or nullptr.
    static AudioSystem* Current();

    // The global listener volume, 0..1 (clamped), applied to every source at
    // once. Each new system starts at 1.
    static void SetMasterVolume(float value);
    static float MasterVolume();

    // The mixer is open and channels really play (possibly on the dummy driver).
    bool DeviceOpen() const;
    int ChannelCount() const { return static_cast<int>(owners.size()); }
    int ChannelsInUse() const;
    // The source bound to a mixer channel, nullptr when the channel is free.
    AudioSource* ChannelOwner(int channel) const;
    // Sources whose state this system moves on (playing or paused).
    size_t TrackedCount() const { return tracked.size(); }

    void BeginFrame() override;
    void AfterLateTick() override;

    // --- For AudioSource ------------------------------------------------------
    int64_t Frame() const;
    bool ApplicationPaused() const { return devicePaused; }
    // A free channel bound to source (allocating more when all are bound), or
    // -1 without a mixer.
    int AcquireChannel(AudioSource& source);
    // Halts the channel and frees it.
    void ReleaseChannel(int channel);
    // Plays clip on a channel bound by AcquireChannel, from its start; false
    // (logged when the mixer refuses) when there is nothing to play.
    bool StartVoice(int channel, const AudioClip& clip, bool loop);
    void Track(AudioSource& source);
    void ApplyVolume(int channel, float volume) const;

private:
    void SetDevicePaused(bool value);
    void ResizeChannels(size_t count);
    void ApplyMasterVolume() const;

    Engine& engine;
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    // Declared before the device, so they outlast its mixing.
    std::vector<uint8_t> carrierSilence;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> carrier;
    std::vector<std::unique_ptr<Voice>> voices;  // index = mixer channel
    std::unique_ptr<MixerDevice> device;
    bool devicePaused = false;
    int64_t resumeFrame = -1;
    std::vector<Handle<AudioSource>> owners;  // index = mixer channel
    std::vector<Handle<AudioSource>> tracked;
};

}  // namespace engine
