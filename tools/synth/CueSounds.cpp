/*
 * Builds the game's musical cues by laying horn, chime, drum and noise parts on a timeline: each
 * function mixes its parts into one buffer at offsets in seconds, each with its own gain. All but
 * the heartbeat then pass through a room as a whole, so the parts share one space. The win and
 * lost cues are also fitted to a fixed length afterwards, which cuts the room's tail too. Parts
 * draw from the generator in call order, so swapping two of them changes the sound.
 */
#include "tools/synth/CueSounds.h"

#include <cmath>

#include "tools/synth/Drums.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Filters.h"
#include "tools/synth/Instruments.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/Reverb.h"

namespace synth {
namespace {

const RoomShape Hall{0.8, 0.35, 0.25f, 0.02};

}  // namespace

Buffer OpeningFirstLeg(Rng& rng) {
    Buffer out = Tom(75.0, 1.0f, rng);
    MixAt(out, Horn(MidiToHz(50), 0.9, 0.7f), 0.02, 0.7f);
    return WithRoom(out, Hall, 0.5);
}

Buffer OpeningSecondLeg(Rng& rng) {
    Buffer out = Tom(95.0, 1.0f, rng);
    MixAt(out, Tom(95.0, 0.7f, rng), 0.18);
    MixAt(out, Horn(MidiToHz(57), 0.9, 0.8f), 0.02, 0.7f);
    return WithRoom(out, Hall, 0.5);
}

Buffer BattleCall(Rng& rng) {
    Buffer out;
    // D major, climbing: short, short, short, long.
    const double notes[] = {62, 66, 69, 74};
    for (int i = 0; i < 4; ++i) {
        // Notes start at 0, 0.16, 0.32 and 0.48 s; the last is held for 0.9 s instead of 0.13 and
        // gets a lower, louder drum.
        double at = 0.16 * i;
        double held = i == 3 ? 0.9 : 0.13;
        MixAt(out, Horn(MidiToHz(notes[i]), held, 0.9f), at, 0.6f);
        MixAt(out, Horn(MidiToHz(notes[i] - 12), held, 0.6f), at, 0.35f);
        MixAt(out, Tom(i == 3 ? 80.0 : 140.0, i == 3 ? 1.0f : 0.5f, rng), at);
    }
    // 0.48 s is three steps of 0.16, so the kick has to move with the last note if the spacing
    // changes.
    MixAt(out, Kick(0.8f), 0.48);
    return WithRoom(out, Hall, 0.6);
}

Buffer LevelUpArpeggio(Rng& rng) {
    Buffer out;
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        MixAt(out, Chime(MidiToHz(notes[i]), 1.0, 0.8f), 0.08 * i);
    // The arpeggio's E and G again an octave up, after its last note at 0.24 s.
    MixAt(out, Chime(MidiToHz(88), 0.8, 0.4f), 0.36);
    MixAt(out, Chime(MidiToHz(91), 0.8, 0.35f), 0.40);
    MixAt(out,
          ShapedNoise(0.6, NoiseBand::High, 6000.0, 0.7, Curve{{0.0, 0.0}, {0.3, 0.05}, {0.6, 0.0}}, rng),
          0.3);
    return WithRoom(out, Hall, 0.5);
}

Buffer PortalWhoosh(Rng& rng) {
    constexpr double Length = 1.5;
    Buffer out = ShapedNoise(Length, NoiseBand::Band, Curve{{0.0, 300.0}, {0.7, 2800.0}, {Length, 500.0}},
                             2.0, Curve{{0.0, 0.0}, {0.6, 1.0}, {Length, 0.0}}, rng);
    // Three rising glassy tones that tremble like air over a fire.
    Curve shimmer{{0.0, 0.0}, {0.4, 0.35}, {1.2, 0.2}, {Length, 0.0}};
    for (double ratio : {1.0, 1.5, 2.0}) {
        Oscillator tone, tremolo(ratio * 0.3);
        for (std::size_t i = 0; i < out.size(); ++i) {
            double t = TimeOf(i);
            // Each tone triples in pitch over the clip: 400 to 1200 Hz, 600 to 1800 and 800 to
            // 2400. The division by ratio below keeps the higher ones quieter.
            double f = 400.0 * ratio * std::pow(3.0, t / Length);
            float wobble = 0.75f + 0.25f * tremolo.Sine(9.0);
            out[i] += tone.Sine(f) * wobble * static_cast<float>(shimmer.At(t) / ratio);
        }
    }
    return WithRoom(out, RoomShape{0.8, 0.3, 0.35f, 0.03}, 0.5);
}

Buffer Heartbeat(Rng& rng) {
    Buffer out;
    // Lub-dub, lub-dub, over a sinking hum.
    for (double at : {0.0, 0.5}) {
        MixAt(out, Thud(55.0, 0.25, 1.0f, rng), at);
        MixAt(out, Thud(62.0, 0.22, 0.7f, rng), at + 0.16);
    }
    Buffer hum(SampleCount(0.9));
    Oscillator tone, pulse;
    for (std::size_t i = 0; i < hum.size(); ++i) {
        double t = TimeOf(i);
        double f = 330.0 - 80.0 * t / 0.9;
        // Held for 0.7 s with a release of 0.2 s, the envelope reaches zero just as the 0.9 s
        // buffer ends.
        hum[i] = tone.Triangle(f) * static_cast<float>(Adsr{0.08, 0.2, 0.8, 0.2}.At(t, 0.7)) *
                 (0.6f + 0.4f * pulse.Sine(4.0));
    }
    MixAt(out, hum, 0.0, 0.18f);
    return out;
}

Buffer GameOverHorn(Rng& rng) {
    Buffer out;
    // A minor triad falling to the tonic, softer each step.
    MixAt(out, Horn(MidiToHz(57), 0.45, 0.7f), 0.0);
    MixAt(out, Horn(MidiToHz(53), 0.45, 0.6f), 0.5);
    MixAt(out, Horn(MidiToHz(50), 1.1, 0.5f), 1.0);
    MixAt(out, Horn(MidiToHz(38), 1.1, 0.4f), 1.0, 0.6f);
    MixAt(out, Tom(70.0, 0.6f, rng), 1.0);
    // One draw seeds a separate generator for the pad, so rng does not depend on how many values
    // the pad takes.
    Rng padRng(rng.Next());
    MixAt(out, Pad({MidiToHz(50), MidiToHz(53), MidiToHz(57)}, 1.0, 0.6, padRng), 1.0, 0.25f);
    return WithRoom(out, Hall, 0.6);
}

// The shell's player cuts every sound off one second after its start: the
// stingers say all they have to say in that second and have died away by then.
namespace {
constexpr double StingerSeconds = 0.95;
constexpr double StingerFade = 0.25;

Buffer FitStinger(Buffer out) {
    out.resize(SampleCount(StingerSeconds), 0.0f);
    const std::size_t fade = SampleCount(StingerFade);
    for (std::size_t i = 0; i < fade; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(fade);
        out[out.size() - fade + i] *= static_cast<float>(0.5 + 0.5 * std::cos(Pi * t));
    }
    return out;
}
}  // namespace

Buffer WinChime(Rng& rng) {
    Buffer out;
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        MixAt(out, Chime(MidiToHz(notes[i]), 0.7, 0.75f), 0.09 * i);
    MixAt(out, Pad({MidiToHz(60), MidiToHz(64), MidiToHz(67)}, 0.5, 0.3, rng), 0.0, 0.25f);
    return FitStinger(WithRoom(out, RoomShape{0.7, 0.3, 0.25f, 0.02}, 0.2));
}

Buffer LostTone(Rng&) {
    Buffer out;
    // Three sagging steps, then a long low note that droops and wavers.
    const double steps[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        MixAt(out, Horn(MidiToHz(steps[i]), 0.12, 0.4f), 0.16 * i);
    Buffer last(SampleCount(0.5));
    Oscillator tone;
    Svf mellow;
    for (std::size_t i = 0; i < last.size(); ++i) {
        double t = TimeOf(i);
        // Sags by 6% per second, so about 3% by the end of the half second, with a 1% waver five
        // times a second on top.
        double f = MidiToHz(64) * (1.0 - 0.06 * t + 0.01 * std::sin(TwoPi * 5.0 * t));
        double env = Adsr{0.03, 0.15, 0.8, 0.2}.At(t, 0.3);
        last[i] = mellow.Process(tone.Saw(f), 900.0, 0.8).low * static_cast<float>(env) * 0.45f;
    }
    MixAt(out, last, 0.46);
    return FitStinger(WithRoom(out, Hall, 0.2));
}

}  // namespace synth
