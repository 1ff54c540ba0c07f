#pragma once
// The game scene's sound player: music and one-shot effects by clip name,
// a pool of effect players that grows on demand, an ambient effect every 15 s
// during battle, and the two volumes the main menu sets.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/base/MangerBase.h"
#include "audio/MusicDuck.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
}  // namespace engine

class AudioManager : public MangerBase {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // The map's ambience loop plays under the day map's music, on a player of its own.
    static constexpr const char* MapMusic = "Day-Map-Music_1";
    static constexpr const char* WildBed = "Wild-Bed";

    // More voices of one clip at once only smear it (mashing attack); a further start is skipped.
    // The buttons' click is the exception: every tap is answered.
    static constexpr int VoicesPerClip = 2;

    void OnCreate() override;
    void Update() override;

    void PlaySFX(const std::string& acName);
    void PlaySFX(const Clip& ac);
    void PlayRandomSFX();
    void BGMPlay(const std::string& acName);
    void PlayBGM(const Clip& ac);
    void StopBGMPlay();
    void SetBGVolume(float value);
    void SetSFXVolume(float value);
    void LoadAudioClip();

    std::vector<Clip> AudioClipArray;
    std::vector<Clip> RandomClipArray;
    float bgVolume = 1.0f;
    float sfxVolume = 1.0f;

    // Shared by every instance.
    static inline std::map<std::string, Clip> _DicAudio;
    static inline engine::Handle<engine::AudioSource> audioBGM;
    static inline std::vector<engine::Handle<engine::AudioSource>> audioSources;

private:
    void RefreshPool();
    void DuckMusicUnder(const Clip& ac);
    // Starts the bed when the map's music starts, stops it with any other music or none.
    void FollowMusic(const Clip& music);
    // Lists the pool again only when the node's components changed since the last listing.
    void EnsurePool();

    // The node and its components, in order, that the pool was listed from.
    static inline engine::Handle<engine::Node> poolNode;
    static inline std::vector<engine::Handle<engine::Component>> poolListedFrom;

    audio::MusicDuck duck;
    // On a child node, so it is never part of the effect pool.
    engine::Handle<engine::AudioSource> bed;
    // Unscaled seconds since creation, and when the last opening cue started.
    double clock = 0.0;
    double lastCue = -1e9;
};
