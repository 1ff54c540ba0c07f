/*
 * Plays the shell's music, button clicks and voices at the volumes BrawnManager holds. Sounds
 * started by resource name, and voices, each get a temporary node carrying one shared tag, while
 * music and numbered buttons reuse the sources set on the component. That tag is what lets
 * ClaerVoice remove the temporary nodes in one sweep, and StopSounds relies on it after muting the
 * listener.
 */
#include "audio/BKMusic.h"

#include "channel/ClientIde.h"
#include "channel/ClientIdeSystem.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "shell/BrawnManager.h"

SW_REGISTER_COMPONENT(BKMusic, engine::Field("bgmSource", &BKMusic::bgmSource),
                      engine::Field("BtnSources", &BKMusic::BtnSources),
                      engine::Field("talkVoiceRes", &BKMusic::talkVoiceRes));

namespace {

constexpr const char* TempName = "SoundTempObj";
constexpr const char* TempTag = "TempSounds";
constexpr float OneShotLife = 1.0f;

// Holds a handle rather than the pointer, because ClaerVoice may destroy the node before the time
// is up; the callback then does nothing.
void DestroyLater(engine::Component& owner, engine::Node* node, float seconds, bool realTime) {
    engine::Handle<engine::Node> target(node);
    engine::Engine::Current().scheduler.Invoke(
        &owner,
        [target] {
            if (engine::Node* n = target.Get()) n->GetWorld().Destroy(n);
        },
        seconds, realTime);
}

}  // namespace

void BKMusic::OnCreate() {
    instance = engine::Handle<BKMusic>(this);
    // A fresh store starts with sound on; a choice the player made stays theirs.
    BrawnManager& wallet = BrawnManager::Instance();
    // Tests for the key, not the value: a stored 0 means the player switched sound off and must
    // not be replaced by 1.
    if (!engine::Prefs().HasKey(wallet.MusicPPName)) wallet.SetMusicValue(1.0f);
    if (!engine::Prefs().HasKey(wallet.SoundPPName)) wallet.SetSoundValue(1.0f);
    // Sound switched off in an earlier run keeps everything as silent as StopSounds left it.
    engine::AudioListener::SetVolume(wallet.MusicValue() == 0.0f ? 0.0f : 1.0f);
    GetNode().GetWorld().KeepAcrossLoads(&GetNode());
}

// The node is made in the world, not under this component's node, and nothing here removes it: the
// caller decides how long it lives.
engine::AudioSource* BKMusic::OneShot(const std::string& res, bool loop) {
    engine::Node* node = GetNode().GetWorld().CreateNode(TempName);
    node->SetTag(TempTag);
    auto* source = node->AddComponent<engine::AudioSource>();
    source->SetClip(engine::LoadAudioClip(res));
    source->SetVolume(BrawnManager::Instance().SoundValue());
    source->SetLoop(loop);
    source->Play();
    return source;
}

void BKMusic::PlaySound(const std::string& res) {
    PlaySound(res, OneShotLife);
}

void BKMusic::PlaySound(const std::string& res, float desTime) {
    // The sound is cut when desTime runs out: with the one-second default, a three-second clip
    // loses its last two seconds.
    engine::AudioSource* source = OneShot(res, false);
    // Shell buttons click while the time scale is 0 too: the cut-off runs on real time.
    DestroyLater(*this, &source->GetNode(), desTime, true);
}

void BKMusic::PlaySound1(const std::string& res) {
    // Looping, so no removal is scheduled; the node stays until something destroys it, as
    // ClaerVoice does.
    OneShot(res, true);
    ClientIdeSystem::Control(ClientIde::PlaySound, res, true);
}

void BKMusic::stopSound1(const std::string& res) {
    ClientIdeSystem::Control(ClientIde::StopSound, res);
}

void BKMusic::PlaySound(int num) {
    if (num < 0 || num >= static_cast<int>(BtnSources.size())) return;
    engine::AudioSource* s = BtnSources[num].Get();
    if (!s) return;
    s->Pause();
    s->Stop();  // rewinds to 0
    // Read at every click, so a changed setting is heard from the next one on.
    s->SetVolume(BrawnManager::Instance().SoundValue());
    s->SetMute(false);
    s->SetLoop(false);
    s->Play();
}

void BKMusic::PlayMusic(const std::string& res) {
    engine::AudioSource* s = bgmSource.Get();
    if (!s) return;
    s->Pause();
    s->Stop();
    // The loop setting is not touched here: the music repeats or not as the source is set up.
    s->SetVolume(BrawnManager::Instance().MusicValue());
    s->SetMute(false);
    Clip clip = engine::LoadAudioClip(res);
    s->SetClip(clip);
    s->Play();
    engine::Log::Info("播放音乐" + (clip ? clip->ToString() : std::string("null")));
}

// Runs until stopped, starting a clip as the last one ends. With clips of 3 and 2 seconds, the
// second starts at 3, the first node goes at 4 and the third clip starts at 5. The picker is taken
// by value because the routine outlives the call that started it.
engine::Routine BKMusic::VoiceChain(std::function<Clip()> pick) {
    engine::Handle<engine::Node> previous;
    while (true) {
        engine::Node* node = GetNode().GetWorld().CreateNode(TempName);
        node->SetTag(TempTag);
        auto* source = node->AddComponent<engine::AudioSource>();
        Clip clip = pick();
        source->SetClip(clip);
        source->SetVolume(BrawnManager::Instance().SoundValue());
        source->Play();
        if (previous) DestroyLater(*this, previous.Get(), 1.0f, false);  // the chain runs on game time
        if (isStopVoice) {
            node->GetWorld().Destroy(node);
            co_return;
        }
        previous = engine::Handle<engine::Node>(node);
        // A clip that failed to load still waits one second; without a wait the loop would spin
        // without giving control back.
        co_await engine::Wait::Seconds(clip ? static_cast<float>(clip->Length()) : 1.0f);
    }
}

void BKMusic::PlayVoice() {
    if (talkVoiceRes.empty()) return;
    // Draws from the first four names at most: six entries give 4 choices, two give 2.
    int choices = std::min(4, static_cast<int>(talkVoiceRes.size()));
    StartRoutine(VoiceChain([this, choices] {
        int i = engine::Engine::Current().random.Range(0, choices);
        return engine::LoadAudioClip("Sounds/" + talkVoiceRes[i]);
    }));
}

void BKMusic::PlayVoice(const std::vector<Clip>& audioClips) {
    if (audioClips.empty()) return;
    // Copies the list, since the chain goes on picking from it after the caller's vector may be
    // gone.
    StartRoutine(VoiceChain([audioClips] {
        return audioClips[engine::Engine::Current().random.Range(0, static_cast<int>(audioClips.size()))];
    }));
}

void BKMusic::ClaerVoice() {
    // Routines stop before the sweep, so no voice chain can add another node after it. The sweep
    // also takes one-shot and looping sounds, which carry the same tag.
    StopAllRoutines();
    isStopVoice = true;
    engine::World& world = GetNode().GetWorld();
    for (engine::Node* n : world.FindAllWithTag(TempTag))
        world.Destroy(n);
}

void BKMusic::StopSounds() {
    // The listener silences what is already playing; the stored zeros keep later sounds silent and
    // make OnCreate mute the next run.
    engine::AudioListener::SetVolume(0.0f);
    BrawnManager::Instance().SetMusicValue(0.0f);
    BrawnManager::Instance().SetSoundValue(0.0f);
    ClaerVoice();
}

void BKMusic::OpenSounds() {
    // Restores full volume, not the earlier levels, and does not restart the voices StopSounds
    // cleared.
    engine::AudioListener::SetVolume(1.0f);
    BrawnManager::Instance().SetMusicValue(1.0f);
    BrawnManager::Instance().SetSoundValue(1.0f);
}
