/*
 * Fills a mixer channel's buffer from a clip in memory or from a stream. Play picks one of the
 * two, Effect turns the mixer's byte count into frames, and Fill fetches them and has Spread lay
 * them out for the outputs. The cursor, or the stream's own position, carries playback from one
 * Fill to the next until Play or Clear starts over.
 */
#include "engine/audio/Voice.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
constexpr size_t ScratchFrames = 1024;
}  // namespace

void Voice::Play(std::shared_ptr<const ClipSamples> value, bool loops, int channels) {
    Clear();
    samples = std::move(value);
    loop = loops;
    // At least one output, so Effect never divides by a frame size of 0.
    outputChannels = std::max(1, channels);
}

void Voice::Play(std::unique_ptr<ClipStream> value, int channels) {
    Clear();
    stream = std::move(value);
    outputChannels = std::max(1, channels);
    // Sized here so that Fill need not allocate; a stereo stream takes 2048 values.
    if (stream) scratch.assign(ScratchFrames * static_cast<size_t>(stream->Channels()), 0);
}

void Voice::Clear() {
    samples.reset();
    stream.reset();
    scratch.clear();
    scratch.shrink_to_fit();
    cursor = 0;
    loop = false;
}

void Voice::Spread(const int16_t* in, int inChannels, int16_t* out, size_t frames) const {
    const auto outs = static_cast<size_t>(outputChannels);
    for (size_t f = 0; f < frames; ++f) {
        const int16_t* frame = in + f * static_cast<size_t>(inChannels);
        int16_t* to = out + f * outs;
        if (outs == 1) {
            to[0] = inChannels == 1 ? frame[0] : static_cast<int16_t>((frame[0] + frame[1]) / 2);
            continue;
        }
        // Left and right as the clip has them (a mono clip on both); any further outputs stay silent.
        to[0] = frame[0];
        to[1] = frame[inChannels > 1 ? 1 : 0];
        for (size_t c = 2; c < outs; ++c)
            to[c] = 0;
    }
}

void Voice::Fill(int16_t* out, size_t frames) {
    const auto outs = static_cast<size_t>(outputChannels);
    size_t done = 0;
    if (stream) {
        while (done < frames) {
            const size_t want = std::min(frames - done, ScratchFrames);
            const size_t got = stream->Read(scratch.data(), want);
            Spread(scratch.data(), stream->Channels(), out + done * outs, got);
            done += got;
            if (got < want) break;
        }
    } else if (samples && samples->Frames() > 0) {
        // Not 0 here: an empty looping clip would give runs of 0 frames and never leave the loop.
        const size_t length = samples->Frames();
        while (done < frames) {
            if (cursor >= length) {
                if (!loop) break;
                cursor = 0;
            }
            // With 1000 frames, the cursor at 900 and 300 wanted, a looping clip gives 100, wraps
            // and gives 200.
            const size_t run = std::min(frames - done, length - cursor);
            Spread(samples->Data() + cursor * static_cast<size_t>(samples->Channels()), samples->Channels(),
                   out + done * outs, run);
            cursor += run;
            done += run;
        }
    }
    // Whatever was not filled becomes silence, which also covers an empty voice and a short stream
    // read.
    std::memset(out + done * outs, 0, (frames - done) * outs * sizeof(int16_t));
}

void Voice::Effect(int, void* stream, int bytes, void* voice) {
    auto* self = static_cast<Voice*>(voice);
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(self->outputChannels);
    self->Fill(static_cast<int16_t*>(stream), static_cast<size_t>(std::max(0, bytes)) / frameBytes);
}

}  // namespace engine
