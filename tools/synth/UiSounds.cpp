/*
 * Layers short mallet, chime and noise sounds into button feedback. The noise draws on the
 * caller's generator, so each sound also depends on what that generator gave out before.
 */
#include "tools/synth/UiSounds.h"

#include "tools/synth/Instruments.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Reverb.h"

namespace synth {
namespace {

Buffer Tick(double hz, double seconds, Rng& rng) {
    return ShapedNoise(seconds, NoiseBand::Band, hz, 1.0, Curve{{0.0, 1.0}, {seconds, 0.0}}, rng);
}

}  // namespace

Buffer SoftClick(Rng& rng) {
    Buffer out = Mallet(1250.0, 0.15, 0.6f);
    MixAt(out, Tick(4000.0, 0.006, rng), 0.0, 0.3f);
    return out;
}

Buffer WoodKnock(Rng& rng) {
    Buffer out = Mallet(660.0, 0.18, 0.8f);
    MixAt(out, Mallet(990.0, 0.12, 0.3f), 0.0);
    MixAt(out, Tick(2500.0, 0.008, rng), 0.0, 0.4f);
    return out;
}

Buffer RewardSparkle(Rng& rng) {
    Buffer out = Chime(MidiToHz(88), 0.5, 0.8f);
    // The second note enters 0.07 s after the first, seven semitones higher.
    MixAt(out, Chime(MidiToHz(95), 0.5, 0.7f), 0.07);
    MixAt(out,
          ShapedNoise(0.3, NoiseBand::High, 7000.0, 0.7, Curve{{0.0, 0.0}, {0.05, 0.08}, {0.3, 0.0}}, rng),
          0.05);
    // The room goes on last, so it covers both notes and the noise.
    return WithRoom(out, RoomShape{0.7, 0.3, 0.2f}, 0.2);
}

}  // namespace synth
