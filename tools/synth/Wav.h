#pragma once
// 16-bit PCM WAV output.
#include <filesystem>

#include "tools/synth/Buffer.h"

namespace synth {

// Writes mono 16-bit PCM at `rate`; false when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const Buffer& samples, int rate = SampleRate);

}  // namespace synth
