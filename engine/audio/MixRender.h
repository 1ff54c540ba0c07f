#pragma once
// Renders, away from the device, what the sources of an audio system play:
// frame by frame, each playing source's clip from its position at its mixer
// volume, summed and limited the way the mixer and the master bus do it.
// Being driven by the engine clock it gives the same samples on any machine,
// so a scripted run's mix can be measured in a test.
//
// Call Capture(system, dt) before each frame: what plays then plays for dt.
// Needs an open mixer (clips are decoded to its format).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/MasterLimiter.h"

namespace engine {

class AudioClip;
class AudioSource;
class AudioSystem;
class ClipSamples;

class MixRender {
public:
    struct Bus {
        int headroomVolume = 128;                        // of MIX_MAX_VOLUME, as the mixer's master volume
        std::optional<MasterLimiter::Settings> limiter;  // none: the sum goes out as it is
    };
    // The bus the mixer device installs.
    static Bus DeviceBus();

    // Which sources a render hears: all of them, or one part of the mix (a stem) to be measured
    // against the whole.
    using Only = std::function<bool(const AudioSource&)>;

    explicit MixRender(const Bus& bus, Only only = {});

    void Capture(const AudioSystem& system, double dt);
    // Interleaved stereo 16-bit at the mixer's rate.
    const std::vector<int16_t>& Samples() const { return out; }
    int Rate() const { return rate; }

private:
    // What a source's clip plays: its samples, or a streamed clip decoded whole
    // once for the render (the same resampler as its stream, up to rounding).
    std::shared_ptr<const ClipSamples> SamplesOf(const std::shared_ptr<const AudioClip>& clip);

    Bus bus;
    Only only;
    std::optional<MasterLimiter> limiter;
    int rate = 44100;
    double renderedSeconds = 0.0;
    std::vector<int16_t> out;
    std::map<std::shared_ptr<const AudioClip>, std::shared_ptr<const ClipSamples>> streamed;
};

}  // namespace engine
