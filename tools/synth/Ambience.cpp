#include "tools/synth/Ambience.h"

#include <cmath>

#include "tools/synth/Creature.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Filters.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/Reverb.h"

namespace synth {
namespace {

// A bird's note: a quick sweep from `fromHz` to `toHz` with a warbling trill.
Buffer Chirp(double seconds, double fromHz, double toHz, double trillHz, double trillDepth) {
    Buffer out(SampleCount(seconds));
    Oscillator tone, trill;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double w = TimeOf(i) / seconds;
        double f = fromHz + (toHz - fromHz) * w + trillDepth * trill.Sine(trillHz);
        out[i] = tone.Sine(f) * static_cast<float>(std::pow(std::sin(w * Pi), 2.0));
    }
    return out;
}

// A water drop: a bubble that rings up in pitch as it closes.
Buffer Bubble(double hz, double seconds) {
    Buffer out(SampleCount(seconds));
    Oscillator tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // The pitch climbs towards 2.5 times `hz`: a 500 Hz drop ends near 1250 Hz.
        out[i] = tone.Sine(hz * (1.0 + 1.5 * t / seconds)) *
                 static_cast<float>(Percussive(t, 0.002, seconds * 0.3));
    }
    // The decay need not have died out where the buffer ends, so the last 5 ms are led down to
    // zero.
    FadeEdges(out, 0.0, 0.005);
    return out;
}

}  // namespace

Buffer Birdsong(Rng& rng) {
    Buffer out(SampleCount(3.2), 0.0f);
    // A small bird's quick series and a second bird's slower falling call.
    for (double at : {0.2, 0.33, 0.46, 1.6, 1.71, 1.82, 1.93}) {
        MixAt(out, Chirp(0.07, rng.Range(2900.0f, 3200.0f), 4200.0, 30.0, 150.0), at, 0.8f);
    }
    // The last call ends at 2.75 + 0.18 = 2.93 s, inside the 3.2 s laid out above.
    for (double at : {0.9, 1.15, 2.5, 2.75})
        MixAt(out, Chirp(0.18, 2300.0, 1800.0, 18.0, 60.0), at, 0.6f);
    return WithRoom(out, RoomShape{0.75, 0.5, 0.3f, 0.03}, 0.4);
}

Buffer WindGust(Rng& rng) {
    constexpr double Length = 3.8;
    Curve swell{{0.0, 0.0}, {1.6, 1.0}, {2.4, 0.8}, {Length, 0.0}};
    Buffer out = ShapedNoise(Length, NoiseBand::Band, Curve{{0.0, 250.0}, {1.6, 800.0}, {Length, 300.0}}, 0.9,
                             swell, rng);
    MixAt(out,
          ShapedNoise(Length, NoiseBand::Band, Curve{{0.0, 600.0}, {1.6, 1000.0}, {Length, 700.0}}, 14.0,
                      Curve{{0.0, 0.0}, {1.7, 0.5}, {Length, 0.0}}, rng),
          0.0, 1.5f);
    MixAt(out, ShapedNoise(Length, NoiseBand::Low, 150.0, 0.7, swell, rng), 0.0, 0.8f);
    return out;
}

Buffer DistantRoar(Rng& rng) {
    VoiceShape roar;
    roar.seconds = 2.0;
    // The curves below span the same 2.0 s as `seconds`; a new length has to be carried into each
    // of them.
    roar.pitch = Curve{{0.0, 80.0}, {0.3, 115.0}, {1.2, 100.0}, {2.0, 60.0}};
    roar.loudness = Curve{{0.0, 0.0}, {0.2, 1.0}, {1.2, 0.8}, {2.0, 0.0}};
    roar.roughness = 0.6;
    roar.breath = 0.4;
    roar.drive = 2.5;
    roar.formants = {{Curve{{0.0, 450.0}, {0.6, 700.0}, {2.0, 420.0}}, 5.0, 1.0f}, {1000.0, 6.0, 0.6f}};
    Buffer near = Creature(roar, rng);
    // Far away only the low end carries, and the valley answers.
    Biquad air;
    air.Lowpass(600.0, 0.7);
    // The filter keeps state between samples, so they must pass through once and in order.
    for (float& s : near)
        s = air.Process(s);
    Buffer out(SampleCount(0.1), 0.0f);
    // The roar starts exactly where the 0.1 s of silence ends, and MixAt extends the buffer to
    // hold it.
    MixAt(out, near, 0.1, 0.5f);
    return WithRoom(out, RoomShape{0.86, 0.6, 0.7f, 0.06}, 0.8);
}

Buffer Crickets(Rng& rng) {
    constexpr double Length = 3.4;
    Buffer out(SampleCount(Length), 0.0f);
    struct Singer {
        double hz, every, offset;
        int pulses;
    };
    for (const Singer& s : {Singer{4400.0, 0.45, 0.05, 3}, Singer{5000.0, 0.62, 0.25, 4}}) {
        // No group starts that the fade-out would cut off mid-chirp.
        for (double group = s.offset; group < Length - 0.6; group += s.every) {
            for (int p = 0; p < s.pulses; ++p) {
                MixAt(out, Chirp(0.018, s.hz, s.hz * 1.01, 0.0, 0.0), group + 0.032 * p,
                      rng.Range(0.5f, 0.8f));
            }
        }
    }
    // The last groups die away: the clip is trimmed to its last chirp, so a fade over the length
    // alone would fall on silence and leave the last chirp at full strength, cut by the edge.
    Curve fade{{0.0, 0.3}, {0.8, 1.0}, {1.9, 1.0}, {Length - 0.55, 0.08}};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] *= static_cast<float>(fade.At(TimeOf(i)));
    return out;
}

Buffer Brook(Rng& rng) {
    constexpr double Length = 3.4;
    std::vector<std::pair<double, double>> drift;
    for (double t = 0.0; t <= Length; t += 0.25)
        drift.push_back({t, rng.Range(700.0f, 1300.0f)});
    Buffer out = ShapedNoise(Length, NoiseBand::Band, Curve(drift), 1.2,
                             Curve{{0.0, 0.0}, {0.5, 0.3}, {2.9, 0.3}, {Length, 0.0}}, rng);
    for (int i = 0; i < 40; ++i) {
        double at = rng.Range(0.2f, static_cast<float>(Length) - 0.4f);
        MixAt(out, Bubble(rng.Range(500.0f, 1400.0f), rng.Range(0.02f, 0.05f)), at, rng.Range(0.2f, 0.5f));
    }
    return out;
}

Buffer BranchSnap(Rng& rng) {
    Buffer out = Crackle(0.05, 25, 2000.0, 1.2, rng);
    // Raised before anything else is mixed in, so this gain reaches the first crack alone.
    Scale(out, 2.5f);
    Oscillator wood;
    Buffer knock(SampleCount(0.12));
    for (std::size_t i = 0; i < knock.size(); ++i) {
        knock[i] = wood.Sine(420.0) * static_cast<float>(Percussive(TimeOf(i), 0.001, 0.03));
    }
    MixAt(out, knock, 0.0, 0.6f);
    // The break runs on through the fibres, then leaves settle.
    for (double at : {0.12, 0.2, 0.31}) {
        MixAt(out, Crackle(0.03, 8, 2400.0, 1.2, rng), at, 2.0f);
    }
    MixAt(out, ShapedNoise(0.9, NoiseBand::Band, 3500.0, 0.8, Curve{{0.0, 0.0}, {0.1, 0.4}, {0.9, 0.0}}, rng),
          0.3);
    MixAt(out, Crackle(0.8, 60, 4000.0, 0.9, rng), 0.3, 1.5f);
    return WithRoom(out, RoomShape{0.75, 0.5, 0.3f, 0.03}, 0.5);
}

Buffer WildBed(Rng& rng) {
    constexpr double Loop = 16.0, Overhang = 1.0;
    const double longer = Loop + Overhang;
    // Wind: a low band of noise that breathes slowly, never quite still.
    std::vector<std::pair<double, double>> level, colour;
    for (double t = 0.0; t <= longer + 2.0; t += 2.0) {
        level.push_back({t, rng.Range(0.55f, 1.0f)});
        colour.push_back({t, rng.Range(260.0f, 520.0f)});
    }
    Buffer air = ShapedNoise(longer, NoiseBand::Band, Curve(colour), 0.7, Curve(level), rng);
    // Water somewhere near, steady and soft.
    MixAt(air, ShapedNoise(longer, NoiseBand::Band, 1100.0, 1.1, 0.22, rng), 0.0, 1.0f);
    Buffer bed = FoldIntoLoop(air, SampleCount(Loop));
    // Birds and insects now and then, wrapped into the loop so none is cut at the seam.
    for (double at : {1.2, 6.3, 11.1})
        MixWrapped(bed, Birdsong(rng), at + rng.Range(0.0f, 0.8f), 0.35f);
    for (double at : {3.6, 9.2, 14.4})
        MixWrapped(bed, Crickets(rng), at, 0.25f);
    return bed;
}

}  // namespace synth
