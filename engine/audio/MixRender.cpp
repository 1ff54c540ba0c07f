/*
 * Mixes the playing sources into memory, one block for each Capture. A block starts silent, each
 * source heard is added at its volume from the samples SamplesOf finds, the optional limiter runs
 * over the sum, and the result is appended to out. The limiter and renderedSeconds carry over
 * between calls, so blocks must be captured in playing order.
 */
#include "engine/audio/MixRender.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipDecoder.h"
#include "engine/audio/MixerDevice.h"

namespace engine {

MixRender::Bus MixRender::DeviceBus() {
    Bus b;
    b.headroomVolume = MixerDevice::HeadroomVolume;
    b.limiter = MixerDevice::MasterBusSettings(MixerDevice::Frequency, MixerDevice::OutputChannels);
    return b;
}

MixRender::MixRender(const Bus& settings, Only filter) : bus(settings), only(std::move(filter)) {
    if (bus.limiter) {
        limiter.emplace(*bus.limiter);
        // Without a limiter the rate keeps its default of 44100.
        rate = bus.limiter->sampleRate;
    }
}

std::shared_ptr<const ClipSamples> MixRender::SamplesOf(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip->Streamed()) return clip->Samples();
    auto& whole = streamed[clip];
    // A decode that yields no samples leaves the entry null, so the next Capture tries again;
    // until then the source is skipped.
    if (!whole) whole = DecodeClipFile(clip->File()).samples;
    return whole;
}

void MixRender::Capture(const AudioSystem& system, double dt) {
    // Whole frames only, the remainder carried, so a long run does not drift.
    const auto begin = static_cast<size_t>(std::llround(renderedSeconds * rate));
    renderedSeconds += std::max(0.0, dt);
    // With dt 0.0167 at 44100 Hz the total is 736.47, then 1472.94 frames, so the blocks hold 736
    // and 737.
    const size_t frames = static_cast<size_t>(std::llround(renderedSeconds * rate)) - begin;
    std::vector<int16_t> block(frames * 2, 0);
    for (int ch = 0; ch < system.ChannelCount(); ++ch) {
        const AudioSource* source = system.ChannelOwner(ch);
        if (!source || !source->IsPlaying() || !source->Clip()) continue;
        if (only && !only(*source)) continue;
        const std::shared_ptr<const ClipSamples> samples = SamplesOf(source->Clip());
        if (!samples || samples->Frames() == 0) continue;
        const size_t length = samples->Frames();
        // The mixer's arithmetic: channel x carrier (full) x master volume, then the sample scaled
        // and added with saturation.
        const int channelVolume = static_cast<int>(std::lround(source->EffectiveVolume() * MIX_MAX_VOLUME));
        // Headroom 64 and a source at 0.5 (64) give 64 * 64 / 128 = 32, a quarter of full scale.
        const int volume = bus.headroomVolume * channelVolume / MIX_MAX_VOLUME;
        size_t at = static_cast<size_t>(std::llround(source->Time() * rate));
        for (size_t f = 0; f < frames; ++f, ++at) {
            if (at >= length) {
                if (!source->Loop()) break;
                at %= length;
            }
            for (size_t c = 0; c < 2; ++c) {
                const int sum =
                    block[2 * f + c] + samples->At(at, static_cast<int>(c)) * volume / MIX_MAX_VOLUME;
                // Clamped after each source, not once at the end, so the order of channels matters
                // when the sum saturates.
                block[2 * f + c] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
            }
        }
    }
    if (limiter) limiter->Process(block.data(), frames);
    out.insert(out.end(), block.begin(), block.end());
}

}  // namespace engine
