/*
 * Renders the day map's music as one loop of sixteen bars. A chord table is expanded into note
 * lists for the accompaniment, and each list is played into the loop by its own voice at its own
 * gain. The flute melody is rendered apart, because only it feeds the echo, and both are then
 * mixed in. The room comes last, over the whole mix, in its looped form so that the end still runs
 * into the start.
 */
#include "tools/synth/Music.h"

#include "tools/synth/Drums.h"
#include "tools/synth/Instruments.h"
#include "tools/synth/Reverb.h"
#include "tools/synth/Score.h"

namespace synth {
namespace {

// A beat lasts 60 / 112 = 0.536 s, so the 64 beats take about 34.3 s.
constexpr double Bpm = 112.0;
constexpr double Beats = 64.0;  // sixteen bars of four

// MIDI notes, lowest first: the bass builds on the first one and the horns take the rest, so keep
// that order. E differs from Em only in its top note, 56 against 55.
const std::vector<double> Am = {45, 52, 57, 60}, F = {41, 48, 53, 57}, G = {43, 50, 55, 59},
                          Em = {40, 47, 52, 55}, E = {40, 47, 52, 56};
// Two eight-bar phrases; the last E major pulls back to A minor at the top.
const std::vector<const std::vector<double>*> Bars = {&Am, &F, &G,  &Em, &Am, &F, &G, &E,
                                                      &F,  &G, &Am, &Em, &F,  &G, &E, &E};

// Start beat, MIDI note, length in beats and, where given, velocity. Each note starts where the
// one before it ends, and the last ends on beat 64, the loop's own length.
const std::vector<Note> Melody = {
    {0, 69, 0.75},
    {0.75, 72, 0.25, 0.6f},
    {1, 76, 2, 0.9f},
    {3, 74, 0.5},
    {3.5, 72, 0.5},
    {4, 72, 1},
    {5, 69, 1},
    {6, 77, 1.5, 0.9f},
    {7.5, 76, 0.5},
    {8, 74, 1.5},
    {9.5, 71, 0.5, 0.6f},
    {10, 67, 1},
    {11, 74, 1},
    {12, 76, 3, 0.9f},
    {15, 71, 1, 0.6f},
    {16, 69, 0.75},
    {16.75, 72, 0.25, 0.6f},
    {17, 76, 1.5},
    {18.5, 81, 0.5, 0.9f},
    {19, 79, 0.5},
    {19.5, 76, 0.5},
    {20, 77, 1.5, 0.9f},
    {21.5, 76, 0.5},
    {22, 72, 1},
    {23, 69, 1},
    {24, 71, 1},
    {25, 74, 1},
    {26, 79, 1.5, 0.9f},
    {27.5, 77, 0.5},
    {28, 76, 1},
    {29, 68, 1},
    {30, 71, 2},
    {32, 81, 1.5, 0.9f},
    {33.5, 79, 0.5},
    {34, 77, 1},
    {35, 72, 1},
    {36, 79, 1.5, 0.9f},
    {37.5, 77, 0.5},
    {38, 74, 1},
    {39, 71, 1},
    {40, 72, 0.75},
    {40.75, 74, 0.25, 0.6f},
    {41, 76, 1},
    {42, 81, 2, 0.95f},
    {44, 79, 1},
    {45, 76, 1},
    {46, 71, 1.5},
    {47.5, 74, 0.5},
    {48, 72, 1},
    {49, 77, 1},
    {50, 81, 1.5, 0.95f},
    {51.5, 79, 0.5},
    {52, 79, 1},
    {53, 74, 1},
    {54, 83, 1.5, 1.0f},
    {55.5, 81, 0.5},
    {56, 80, 2, 0.9f},
    {58, 76, 1},
    {59, 71, 1},
    {60, 76, 2},
    {62, 71, 1, 0.7f},
    {63, 68, 1, 0.7f},
};

// The midi field means something else in some lists: a frequency in Hz for tom, an index into Bars
// for pad, and an unused 0 for kick, slap and shaker. Only bass and horn hold real MIDI notes.
struct Groove {
    std::vector<Note> kick, slap, shaker, tom, bass, pad, horn;
};

Groove Arrange() {
    Groove g;
    // Semitones above the chord's lowest note, one per half beat. Over Am the line runs 45, 45,
    // 57, 45, 45, 52, 57, 45.
    const int bassSteps[] = {0, 0, 12, 0, 0, 7, 12, 0};
    const float bassAccent[] = {1.0f, 0.6f, 0.8f, 0.6f, 0.9f, 0.6f, 0.8f, 0.6f};
    for (std::size_t bar = 0; bar < Bars.size(); ++bar) {
        double b = 4.0 * static_cast<double>(bar);
        const std::vector<double>& chord = *Bars[bar];
        // Steps are sixteenths, a quarter of a beat each: step 10 falls at beat 2.5 of the bar.
        for (auto [step, v] : {std::pair{0, 1.0f}, {3, 0.6f}, {8, 0.9f}, {10, 0.6f}}) {
            g.kick.push_back({b + step * 0.25, 0, 0.25, v});
        }
        for (int step : {4, 12})
            g.slap.push_back({b + step * 0.25, 0, 0.25, 0.7f});
        for (int step = 0; step < 16; ++step) {
            // Loudest on the half beats (steps 2, 6, 10, 14), softer on the beats and faint on the
            // odd sixteenths.
            float v = step % 2 ? 0.15f : (step % 4 == 2 ? 0.5f : 0.35f);
            g.shaker.push_back({b + step * 0.25, 0, 0.25, v});
        }
        if (bar % 4 == 3) {
            // A falling fill into the next phrase.
            const double fill[] = {180.0, 140.0, 110.0, 90.0};
            for (int i = 0; i < 4; ++i)
                g.tom.push_back({b + 3.0 + 0.25 * i, fill[i], 0.25, 0.8f});
        } else {
            g.tom.push_back({b + 3.5, 140.0, 0.25, 0.4f});
        }
        for (int e = 0; e < 8; ++e) {
            g.bass.push_back({b + 0.5 * e, chord[0] + bassSteps[e], 0.4, bassAccent[e]});
        }
        g.pad.push_back({b, static_cast<double>(bar), 4});
        // Bars 0, 4, 8 and 12 open with the chord's upper three notes, an octave up, for two
        // beats.
        if (bar % 4 == 0) {
            for (std::size_t k = 1; k < chord.size(); ++k)
                g.horn.push_back({b, chord[k] + 12, 2, 0.7f});
        }
    }
    return g;
}

}  // namespace

Buffer DayMapMusic(Rng& rng) {
    Score score(Bpm, Beats);
    Buffer loop = score.Silence();
    const Groove g = Arrange();

    auto chordPad = [&](const Note& n, double held) {
        std::vector<double> hz;
        for (double m : *Bars[static_cast<std::size_t>(n.midi)])
            hz.push_back(MidiToHz(m));
        return Pad(hz, held, 0.8, rng);
    };
    // All the noisy voices share rng, so the order of the layers decides which random values each
    // receives.
    const Layer layers[] = {
        {g.kick, [](const Note& n, double) { return Kick(n.velocity); }, 0.5f},
        {g.slap, [&](const Note& n, double) { return Slap(n.velocity, rng); }, 0.9f},
        {g.shaker, [&](const Note& n, double) { return Shaker(n.velocity, rng); }, 0.6f},
        {g.tom, [&](const Note& n, double) { return Tom(n.midi, n.velocity, rng); }, 0.45f},
        {g.bass, [](const Note& n, double held) { return PluckBass(MidiToHz(n.midi), held, n.velocity); },
         0.65f},
        {g.pad, chordPad, 0.27f},
        {g.horn, [](const Note& n, double held) { return Horn(MidiToHz(n.midi), held, n.velocity); }, 0.4f},
    };
    for (const Layer& layer : layers) {
        score.Play(loop, layer.notes, layer.voice, layer.gain);
    }

    Buffer lead = score.Silence();
    auto flute = [&](const Note& n, double held) { return Flute(MidiToHz(n.midi), held, n.velocity, rng); };
    score.Play(lead, Melody, flute, 1.0f);
    // A dotted-eighth echo, as off a cliff face.
    Echo echo(score.Seconds(0.75), 0.3f, 2500.0);
    // The delay of 0.75 beats is about 0.40 s. The echo is stateful, hence the capture by
    // reference.
    Buffer echoes = ProcessLoop(lead, [&echo](float x) { return echo.Process(x); });
    MixWrapped(loop, lead, 0.0, 0.38f);
    MixWrapped(loop, echoes, 0.0, 0.1f);

    return WithRoomLooped(loop, RoomShape{0.78, 0.4, 0.2f, 0.02});
}

}  // namespace synth
