#pragma once
// The shell's sound player: short sounds by resource path on throw-away sound
// nodes, music on its own player, a random voice chain, and the switch that
// mutes or unmutes everything. One instance, kept across scene loads.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class BKMusic : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // The last created instance.
    static BKMusic* Instance() { return instance.Get(); }

    void OnCreate() override;

    // One-shot; its node is destroyed 1 s (or desTime s) of real time after the start, cutting
    // longer clips off.
    void PlaySound(const std::string& res);
    void PlaySound(const std::string& res, float desTime);
    // Looping and kept; also asks the native layer to play it.
    void PlaySound1(const std::string& res);
    void stopSound1(const std::string& res);
    // Pre-made player number num.
    void PlaySound(int num);
    void PlayMusic(const std::string& res);
    void PlayVoice();
    void PlayVoice(const std::vector<Clip>& audioClips);
    void ClaerVoice();
    void StopSounds();
    void OpenSounds();

    engine::Handle<engine::AudioSource> bgmSource;
    std::vector<engine::Handle<engine::AudioSource>> BtnSources;
    std::vector<std::string> talkVoiceRes;
    bool isStopVoice = false;

private:
    engine::AudioSource* OneShot(const std::string& res, bool loop);
    engine::Routine VoiceChain(std::function<Clip()> pick);
    static inline engine::Handle<BKMusic> instance;
};
