#include "audio/AudioManager.h"

#include <set>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/GameManager.h"

SW_REGISTER_COMPONENT(AudioManager);

namespace {
constexpr float AmbientPeriod = 15.0f;

// The moments the player must not miss; the music makes way for them.
bool IsBigMoment(const std::string& name) {
    static const std::set<std::string> names = {"Level-Up", "Player-Death", "Player - Game - Over",
                                                "Mammoth-Death"};
    return names.count(name) != 0;
}

// The opening's cues come from the camera and the game flow; at the battle's start two of them
// land together, and one of them says it.
bool IsOpeningCue(const std::string& name) {
    return name == "Player - Start1" || name == "Player-Start2" || name == "Player - Start3";
}
constexpr double CueGap = 1.0;

// Every tap on a panel's button is answered; the click is short and quiet enough to stack.
bool AnswersEveryTap(const std::string& name) {
    return name == "Button-Sound";
}
}  // namespace

void AudioManager::LoadAudioClip() {
    AudioClipArray = engine::LoadAllAudioClips("AudioClip");
    RandomClipArray = engine::LoadAllAudioClips("RandomAudioClip");
}

void AudioManager::OnCreate() {
    LoadAudioClip();
    // Decoded while the scene is built, so no effect's first play waits on its file; the long
    // loops stream as they play and are never decoded.
    for (const auto* clips : {&AudioClipArray, &RandomClipArray}) {
        for (const Clip& clip : *clips) {
            if (clip && !clip->Streamed()) clip->Samples();
        }
    }
    _DicAudio.clear();
    for (const Clip& clip : AudioClipArray) {
        if (!clip) continue;
        if (!_DicAudio.emplace(clip->Name(), clip).second) {
            engine::Log::Error("Two clips named \"" + clip->Name() + "\" in AudioClip");
        }
    }
    engine::AudioSource* music = nullptr;
    if (engine::Node* camera = engine::Engine::Current().world.FindWithTag("MainCamera")) {
        music = camera->GetComponent<engine::AudioSource>();
    }
    if (!music) music = GetNode().AddComponent<engine::AudioSource>();
    audioBGM = engine::Handle<engine::AudioSource>(music);
    RefreshPool();
    InvokeRepeating([this] { PlayRandomSFX(); }, AmbientPeriod, AmbientPeriod);
}

// Takes the sources and the component list from the same node state, so EnsurePool can later
// compare against exactly what was listed.
void AudioManager::RefreshPool() {
    audioSources.clear();
    for (engine::AudioSource* s : GetNode().GetComponents<engine::AudioSource>())
        audioSources.emplace_back(s);
    poolNode = engine::Handle<engine::Node>(&GetNode());
    poolListedFrom.clear();
    for (const auto& c : GetNode().Components())
        poolListedFrom.emplace_back(c.get());
}

void AudioManager::EnsurePool() {
    // Effects replay every few frames in a battle: relisting with a type test per component each
    // time cost more than the rest of the sound path. Comparing handles, not addresses: a
    // component made where a removed one was is another component.
    const auto& components = GetNode().Components();
    // The listing still holds if the node, the component count and the component at each position
    // are unchanged.
    bool same = poolNode.Is(&GetNode()) && components.size() == poolListedFrom.size();
    for (size_t i = 0; same && i < components.size(); ++i)
        same = poolListedFrom[i].Is(components[i].get());
    if (!same) RefreshPool();
}

void AudioManager::PlaySFX(const std::string& acName) {
    if (acName.empty()) return;
    auto it = _DicAudio.find(acName);
    if (it != _DicAudio.end()) PlaySFX(it->second);
}

void AudioManager::PlaySFX(const Clip& ac) {
    if (!ac) return;
    EnsurePool();
    engine::AudioSource* player = nullptr;
    int voices = 0;
    for (auto& h : audioSources) {
        engine::AudioSource* s = h.Get();
        if (!s) continue;
        if (s->IsPlaying() && s->Clip() == ac) ++voices;
        if (!player && !s->IsDestroying() && !s->IsPlaying()) player = s;
    }
    if (voices >= VoicesPerClip && !AnswersEveryTap(ac->Name())) return;
    if (IsOpeningCue(ac->Name())) {
        if (clock - lastCue < CueGap) return;
        lastCue = clock;
    }
    // The pool never shrinks: it grows to the most effects that ever played at once.
    if (!player) {
        player = GetNode().AddComponent<engine::AudioSource>();
        audioSources.emplace_back(player);
        poolListedFrom.emplace_back(player);
    }
    player->SetLoop(false);
    player->SetClip(ac);
    player->SetVolume(sfxVolume);
    player->SetMixGain(1.0f);
    player->Play();
    DuckMusicUnder(ac);
}

void AudioManager::DuckMusicUnder(const Clip& ac) {
    if (IsBigMoment(ac->Name())) duck.Trigger(static_cast<float>(ac->Length()));
}

void AudioManager::Update() {
    // Unscaled: the music goes on while game time stands still.
    const float dt = engine::Engine::Current().time.UnscaledDeltaTime();
    clock += dt;
    const float gain = duck.Step(dt);
    engine::AudioSource* music = audioBGM.Get();
    if (!music) return;
    // Without music an effect may have taken the music player: it is not ducked.
    const float wanted = music->Loop() ? gain : 1.0f;
    if (music->MixGain() != wanted) music->SetMixGain(wanted);
}

void AudioManager::PlayRandomSFX() {
    GameManager* game = gameManager();
    if (!game || game->gameState() != GameState::Battle) return;
    if (RandomClipArray.empty()) return;
    // The upper bound is the clip count and is taken as exclusive: three clips give index 0, 1 or
    // 2.
    int index = engine::Engine::Current().random.Range(0, static_cast<int>(RandomClipArray.size()));
    PlaySFX(RandomClipArray[index]);
}

void AudioManager::BGMPlay(const std::string& acName) {
    if (acName.empty()) return;
    auto it = _DicAudio.find(acName);
    if (it != _DicAudio.end()) PlayBGM(it->second);
}

void AudioManager::PlayBGM(const Clip& ac) {
    engine::AudioSource* music = audioBGM.Get();
    if (!ac || !music) return;
    music->SetClip(ac);
    music->SetLoop(true);
    music->SetVolume(bgVolume);
    music->Play();
    FollowMusic(ac);
}

void AudioManager::FollowMusic(const Clip& music) {
    const bool onMap = music && music->Name() == MapMusic;
    engine::AudioSource* player = bed.Get();
    if (!onMap) {
        if (player) player->Stop();
        return;
    }
    auto it = _DicAudio.find(WildBed);
    if (it == _DicAudio.end()) return;
    if (!player) {
        engine::Node* node = engine::Engine::Current().world.CreateNode(WildBed, &GetNode());
        player = node->AddComponent<engine::AudioSource>();
        bed = engine::Handle<engine::AudioSource>(player);
    }
    if (player->IsPlaying() && player->Clip() == it->second) return;  // the wild goes on
    player->SetClip(it->second);
    player->SetLoop(true);
    player->SetVolume(sfxVolume);
    player->Play();
}

void AudioManager::StopBGMPlay() {
    if (engine::AudioSource* music = audioBGM.Get()) music->Stop();
    FollowMusic(nullptr);
}

void AudioManager::SetBGVolume(float value) {
    if (engine::AudioSource* music = audioBGM.Get()) music->SetVolume(value);
    // Kept even when no music source exists, because PlayBGM applies it at the next start.
    bgVolume = value;
}

void AudioManager::SetSFXVolume(float value) {
    for (auto& h : audioSources) {
        if (engine::AudioSource* s = h.Get()) s->SetVolume(value);
    }
    if (engine::AudioSource* player = bed.Get()) player->SetVolume(value);
    sfxVolume = value;
}
