#pragma once
// AudioSource: a sound player on a node. It plays one clip at a time, once or
// looping, at volume x the global listener volume (0 when muted). Any number
// of sources can play at once; each holds a mixer channel only while it plays.
//
// Lifecycle: a source plays only while it is enabled on an active node. When
// it is disabled, its node is deactivated or it is destroyed, its sound stops
// at once (OnDisable), so no sound outlives its node. With playOnAwake set it
// starts its clip each time it becomes enabled.
//
// Scene settings: "clip" (resource path), "loop", "volume", "mute", "playOnAwake".
// Time runs through AudioSystem (see there). Main thread only.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    // From the start, also when playing or paused. Nothing without a clip; a
    // warning when the source is not enabled on an active node.
    void Play();
    // Holds the position; UnPause goes on from there. Nothing unless playing.
    void Pause();
    void UnPause();
    // Back to the start, not playing.
    void Stop();

    // Playing and not paused.
    bool IsPlaying() const { return playing && !paused; }
    bool IsPaused() const { return playing && paused; }
    // Playback position in seconds within the clip (0 when stopped).
    double Time() const { return position; }

    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
    // Another clip stops the current sound.
    void SetClip(std::shared_ptr<const AudioClip> value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);
    float Volume() const { return volume; }
    // Clamped to 0..1; a playing sound changes at once.
    void SetVolume(float value);
    bool Mute() const { return mute; }
    void SetMute(bool value);
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    // A gain the game's mix puts on top of the volume (the music ducking under
    // a big effect), kept apart so Volume() stays what the player set. 0..1.
    float MixGain() const { return mixGain; }
    void SetMixGain(float value);

    // What the mixer gets: volume x mix gain x listener volume, 0 when muted.
    float EffectiveVolume() const;
    // The bound mixer channel, -1 when none.
    int Channel() const { return channel; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    // Moves the position on by dt seconds of this frame; false once the
    // source no longer needs its system (stopped or finished).
    bool Advance(double dt, int64_t frame);
    void ApplyVolume() const;
    // The system is going away: forget channel and system without touching the mixer.
    void Detach();

    void StartChannel();
    void ReleaseChannel();
    AudioSystem* System();

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    float mixGain = 1.0f;
    bool mute = false;
    bool playOnAwake = false;

    bool playing = false;
    bool paused = false;
    double position = 0.0;
    int64_t heldFrame = -1;  // the position does not advance in this frame
    int channel = -1;
    bool channelLoops = false;
    AudioSystem* system = nullptr;  // not owned; set while playing
    bool tracked = false;           // in the system's list of sources it moves on

    static const ComponentRegistration<AudioSource> registration;
};

}  // namespace engine
