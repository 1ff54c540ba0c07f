#pragma once
// Shared helpers of the audio tests: tone files written on the spot into a
// scratch resource root, an engine with an audio system on SDL's dummy
// driver, and a log capture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

namespace audiotest {

// A scratch directory of its own for each test and process (test runs may overlap).
inline std::filesystem::path ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::path(::testing::TempDir()) / ("sw-audio-" + std::to_string(getpid())) /
               (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A 16-bit PCM WAV of a quiet 440 Hz tone.
inline void WriteTone(const std::filesystem::path& file, double seconds, int rate = 22050, int channels = 1) {
    const auto frames = static_cast<uint32_t>(std::lround(seconds * rate));
    std::string data;
    for (uint32_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<int16_t>(3000.0 * std::sin(2.0 * M_PI * 440.0 * i / rate));
        for (int c = 0; c < channels; ++c) {
            data.push_back(static_cast<char>(sample & 0xff));
            data.push_back(static_cast<char>((sample >> 8) & 0xff));
        }
    }
    std::string wav;
    auto u32 = [&wav](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&wav](uint16_t v) {
        wav.push_back(static_cast<char>(v & 0xff));
        wav.push_back(static_cast<char>(v >> 8));
    };
    wav += "RIFF";
    u32(36 + static_cast<uint32_t>(data.size()));
    wav += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    wav += "data";
    u32(static_cast<uint32_t>(data.size()));
    wav += data;
    WriteBytes(file, wav);
}

using LogCapture = testsupport::LogCapture;

// An engine whose only resource root is a scratch directory, with an audio
// system on the dummy driver. Holds a short and a long tone:
// "Sounds/Short" (0.5 s) and "Sounds/Long" (3 s).
struct AudioWorld {
    static constexpr double Short = 0.5;
    static constexpr double Long = 3.0;

    std::filesystem::path root;
    std::unique_ptr<engine::Engine> engine;
    engine::AudioSystem* audio = nullptr;

    explicit AudioWorld(std::filesystem::path scratch, bool withSystem = true) : root(std::move(scratch)) {
        WriteTone(root / "Sounds/Short.wav", Short);
        WriteTone(root / "Sounds/Long.wav", Long);
        engine::EngineConfig config;
        config.assetRoots = {root};
        engine = std::make_unique<engine::Engine>(config);
        if (withSystem) audio = &engine->AddSystem(std::make_unique<engine::AudioSystem>(*engine));
    }

    ~AudioWorld() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    AudioWorld(const AudioWorld&) = delete;
    AudioWorld& operator=(const AudioWorld&) = delete;

    std::shared_ptr<const engine::AudioClip> Clip(std::string_view path) {
        return engine::LoadAudioClip(path);
    }

    // Out of line (AudioTestSupport.cpp), so that a test that only plays sources needs no whole Node.
    engine::AudioSource* AddSource(std::string name, std::string_view clipPath,
                                   engine::Node* parent = nullptr);

    void Run(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i)
            engine->RunFrame(dt);
    }
};

}  // namespace audiotest
