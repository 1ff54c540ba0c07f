#include "tools/synth/HitSounds.h"

#include <cmath>

#include "tools/synth/Creature.h"
#include "tools/synth/Drums.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/Reverb.h"

namespace synth {
namespace {

// Struck flesh: a body tone that drops fast in pitch, a slap of hide at the
// moment of contact and a crunch under it. Bigger animals ring lower and longer.
struct Flesh {
    double hz;       // the body's pitch at rest
    double seconds;  // how long it rings
    double slapHz;   // the centre of the hide's slap
    float crunch;    // share of the crunch
};

Buffer Impact(const Flesh& f, Rng& rng) {
    Buffer out(SampleCount(f.seconds), 0.0f);
    Oscillator body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double hz = f.hz * (1.0 + 1.5 * std::exp(-t / 0.025));
        out[i] = body.Sine(hz) * static_cast<float>(Percussive(t, 0.001, f.seconds * 0.25));
    }
    // The slap is all onset: loudest in its first millisecond, gone in 30 ms.
    MixAt(out,
          ShapedNoise(0.03, NoiseBand::Band, Curve{{0.0, f.slapHz * 1.4}, {0.03, f.slapHz}}, 1.1,
                      Curve{{0.0, 1.0}, {0.03, 0.0}}, rng),
          0.0, 0.9f);
    Buffer crunch = Crackle(0.06, 14, f.slapHz * 0.6, 1.4, rng);
    MixAt(out, crunch, 0.004, f.crunch);
    return out;
}

}  // namespace

Buffer PawSwipe(Rng& rng) {
    // Fast: the air tears upward and is gone, with a huff of effort on the blow.
    Buffer out = ShapedNoise(0.24, NoiseBand::Band, Curve{{0.0, 700.0}, {0.07, 2600.0}, {0.24, 900.0}}, 1.4,
                             Curve{{0.0, 0.2}, {0.01, 1.0}, {0.08, 0.8}, {0.24, 0.0}}, rng);
    VoiceShape huff;
    huff.seconds = 0.16;
    huff.pitch = Curve{{0.0, 190.0}, {0.16, 140.0}};
    huff.loudness = Curve{{0.0, 0.0}, {0.004, 1.0}, {0.16, 0.0}};
    huff.roughness = 0.6;
    huff.breath = 0.7;
    huff.drive = 1.8;
    huff.formants = {{650.0, 5.0, 1.0f}, {1200.0, 6.0, 0.5f}};
    MixAt(out, Creature(huff, rng), 0.0, 0.6f);
    return WithRoom(out, RoomShape{0.45, 0.45, 0.08f}, 0.1);
}

Buffer MissWhoosh(Rng& rng) {
    // Lower and softer than the swipe: what passes is the rush of the lunge, not a blow.
    return ShapedNoise(0.3, NoiseBand::Band, Curve{{0.0, 1500.0}, {0.12, 900.0}, {0.3, 400.0}}, 1.0,
                       Curve{{0.0, 0.0}, {0.02, 1.0}, {0.12, 0.6}, {0.3, 0.0}}, rng);
}

Buffer LightImpact(Rng& rng) {
    return WithRoom(Impact(Flesh{190.0, 0.12, 2600.0, 0.25f}, rng), RoomShape{0.4, 0.5, 0.06f}, 0.08);
}

Buffer MediumImpact(Rng& rng) {
    return WithRoom(Impact(Flesh{105.0, 0.22, 1800.0, 0.45f}, rng), RoomShape{0.5, 0.5, 0.08f}, 0.12);
}

Buffer HeavyImpact(Rng& rng) {
    // A hide like a drum: the blow booms inside the body.
    Buffer out = Impact(Flesh{52.0, 0.45, 1100.0, 0.6f}, rng);
    MixAt(out, Thud(40.0, 0.5, 0.8f, rng), 0.0, 0.7f);
    return WithRoom(out, RoomShape{0.6, 0.5, 0.1f}, 0.2);
}

Buffer PredatorHurt(Rng& rng) {
    VoiceShape yowl;
    yowl.seconds = 0.34;
    yowl.pitch = Curve{{0.0, 210.0}, {0.05, 300.0}, {0.34, 170.0}};
    yowl.loudness = Curve{{0.0, 0.0}, {0.004, 1.0}, {0.12, 0.8}, {0.34, 0.0}};
    yowl.roughness = Curve{{0.0, 0.8}, {0.34, 0.5}};
    yowl.flutterHz = 34.0;
    yowl.breath = 0.35;
    yowl.jitter = 0.03;
    yowl.drive = 2.2;
    yowl.formants = {
        {Curve{{0.0, 700.0}, {0.34, 520.0}}, 5.0, 1.0f}, {1300.0, 6.0, 0.6f}, {2600.0, 7.0, 0.2f}};
    Buffer out = Creature(yowl, rng);
    MixAt(out, Impact(Flesh{120.0, 0.18, 1500.0, 0.3f}, rng), 0.0, 0.6f);
    return WithRoom(out, RoomShape{0.55, 0.45, 0.1f}, 0.15);
}

}  // namespace synth
