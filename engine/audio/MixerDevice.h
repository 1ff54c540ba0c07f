#pragma once
// The audio device: SDL's audio subsystem and the mixer, opened at 44100 Hz
// stereo. When the system's device cannot be opened, the mixer is opened on
// SDL's dummy driver instead, so clips still decode and the game runs silent;
// only if that fails too is there no mixer at all. Either way one warning is
// the only message.
//
// The master bus: channels are summed at HeadroomVolume (about -6 dB), so a
// few loud effects at once do not saturate the mixer's 16-bit sum, and the
// MasterLimiter on the post-mix hook gives that gain back under a ceiling.
#include <memory>
#include <string>

#include "engine/audio/MasterLimiter.h"

namespace engine {

class MixerDevice {
public:
    static constexpr int Frequency = 44100;
    static constexpr int OutputChannels = 2;
    static constexpr int BufferFrames = 1024;
    // Of MIX_MAX_VOLUME (128): the level every channel is summed at.
    static constexpr int HeadroomVolume = 64;
    static constexpr double CeilingDb = -2.0;

    // The limiter the master bus runs, for a mixer of that rate and channel count.
    static MasterLimiter::Settings MasterBusSettings(int frequency, int channels);

    MixerDevice();
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    // The mixer is open (possibly on the dummy driver) and channels can play.
    bool Open() const { return open; }
    // The name of the SDL driver in use ("pulseaudio", "dummy"), empty when closed.
    const std::string& Driver() const { return driver; }

private:
    bool TryOpen(std::string& failure);
    void Close();
    void StartMasterBus();

    static void PostMix(void* limiter, unsigned char* stream, int bytes);

    bool subsystem = false;
    bool open = false;
    std::string driver;
    std::unique_ptr<MasterLimiter> limiter;  // used by the mixer's thread while installed
};

}  // namespace engine
