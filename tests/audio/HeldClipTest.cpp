// The effects as the mixer reads them, at the device's rate.
#include <gtest/gtest.h>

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
        auto samples = it->second->Samples();
        ASSERT_TRUE(samples);
        ASSERT_EQ(samples->Rate(), engine::MixerDevice::Frequency);
        std::vector<double> left;
        for (size_t i = 0; i < samples->Frames(); ++i)
            left.push_back(samples->At(i, 0) / 32768.0);
        EXPECT_LE(meter::EnergyShareAboveDb(left, engine::MixerDevice::Frequency, 11500.0), -65.0);
    }
}

}  // namespace
