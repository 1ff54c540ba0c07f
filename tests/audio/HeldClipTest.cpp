// The effects as the mixer holds them, converted to the device's format.
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <vector>

#include "app/MainFacade.h"
#include "app/base/ConstTables.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerDevice.h"
#include "tests/support/game/GameFixture.h"
#include "tools/mixmeter/Spectrum.h"

namespace {

// The clips are made at half the device's rate, where nothing reaches above 11 kHz. A plain
// conversion up leaves a mirror of their top octave from 11 kHz on (harsh on headphones), so the
// effects must come to the device with nothing there. The noisiest of them show it most.
TEST(HeldClip, EffectsReachTheDeviceWithoutAMirrorAboveTheirBand) {
    testsupport::GameWorld game;
    game.StartUp();
    engine::AudioSystem* system = engine::AudioSystem::Current();
    ASSERT_TRUE(system && system->DeviceOpen());
    for (const char* name : {"Player-Swipe", "Attack-Miss", "Player-Attack", "Portal-Sound", "Eat-Sound"}) {
        SCOPED_TRACE(name);
        auto it = AudioManager::_DicAudio.find(name);
        ASSERT_NE(it, AudioManager::_DicAudio.end());
        const Mix_Chunk* chunk = it->second->Chunk();
        ASSERT_TRUE(chunk);
        const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
        std::vector<double> left;
        for (Uint32 i = 0; i + 1 < chunk->alen / 2; i += 2)
            left.push_back(pcm[i] / 32768.0);
        EXPECT_LE(meter::EnergyShareAboveDb(left, engine::MixerDevice::Frequency, 11500.0), -65.0);
    }
}

}  // namespace
