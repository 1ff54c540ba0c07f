/*
 * Builds one 32-beat loop in layers. Tables of chords and melody become note lists, each list is
 * rendered through its own voice into the shared loop buffer, wind is mixed in behind, and the
 * room goes on last so that it covers everything.
 */
#include "tools/synth/Music.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/Envelope.h"
#include "tools/synth/Instruments.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Reverb.h"
#include "tools/synth/Score.h"

namespace synth {
namespace {

// At 68 beats a minute the 32 beats last about 28.2 s. Beats must stay four times the number of
// chords, or the harmony and the loop length part ways.
constexpr double Bpm = 68.0;
constexpr double Beats = 32.0;  // eight bars of four

// One chord per bar: Dm, Bbmaj7, Fmaj7, C, Dm, Bb, Gm, Am7.
const std::vector<std::vector<double>> Chords = {
    {50, 57, 62, 65}, {46, 53, 57, 62}, {53, 57, 60, 64}, {48, 55, 60, 64},
    {50, 57, 62, 65}, {46, 53, 58, 62}, {43, 50, 55, 58}, {45, 52, 55, 60},
};

const std::vector<Note> Melody = {
    {0, 69, 1.5},      {1.5, 72, 0.5, 0.6f},  {2, 74, 1},        {3, 77, 1},         // Dm
    {4, 74, 1.5},      {5.5, 72, 0.5, 0.6f},  {6, 74, 1},        {7, 77, 1},         // Bb
    {8, 72, 1.5},      {9.5, 69, 0.5, 0.6f},  {10, 72, 1},       {11, 76, 1},        // F
    {12, 74, 2, 0.9f}, {14, 72, 1},           {15, 67, 1, 0.6f},                     // C
    {16, 69, 1},       {17, 74, 1},           {18, 77, 1},       {19, 81, 1, 0.9f},  // Dm
    {20, 79, 1.5},     {21.5, 77, 0.5, 0.6f}, {22, 74, 2},                           // Bb
    {24, 74, 1.5},     {25.5, 72, 0.5, 0.6f}, {26, 70, 1},       {27, 67, 1},        // Gm
    {28, 76, 1, 0.7f}, {29, 72, 1, 0.7f},     {30, 69, 2, 0.6f},                     // Am7, back to the top
};

}  // namespace

Buffer MenuMusic(Rng& rng) {
    Score score(Bpm, Beats);
    Buffer loop = score.Silence();

    std::vector<Note> pads, roots, ripple;
    for (std::size_t bar = 0; bar < Chords.size(); ++bar) {
        const auto& chord = Chords[bar];
        double beat = 4.0 * static_cast<double>(bar);
        // The midi field carries the bar's index into Chords here, not a pitch; chordPad turns it
        // back into four notes.
        pads.push_back({beat, static_cast<double>(bar), 4});
        // An octave under the chord's lowest note (50 becomes 38), let go 0.2 beats before the
        // next root.
        roots.push_back({beat, chord[0] - 12, 3.8, 0.3f});
        // A slow ripple through the chord in eighths.
        const int order[] = {0, 1, 2, 3, 2, 1, 2, 1};
        for (int e = 0; e < 8; ++e) {
            ripple.push_back({beat + 0.5 * e, chord[order[e]], 0.5, e == 0 ? 0.55f : 0.4f});
        }
    }
    auto chordPad = [&](const Note& n, double held) {
        std::vector<double> hz;
        for (double m : Chords[static_cast<std::size_t>(n.midi)])
            hz.push_back(MidiToHz(m));
        return Pad(hz, held, 1.5, rng);
    };
    auto marimba = [](const Note& n, double held) {
        // Short notes still ring: half a beat is held 0.44 s, which gives 0.71 s, so the floor of
        // 1.2 s applies.
        return Mallet(MidiToHz(n.midi), std::max(1.2, held * 1.6), n.velocity);
    };
    // Layer keeps a reference to its notes, so the vectors must outlive this array.
    const Layer layers[] = {
        {pads, chordPad, 0.4f},
        {roots, [](const Note& n, double held) { return Horn(MidiToHz(n.midi), held, n.velocity); }, 0.35f},
        {ripple, [](const Note& n, double) { return Mallet(MidiToHz(n.midi), 0.9, n.velocity); }, 0.3f},
        {Melody, marimba, 0.55f},
    };
    for (const Layer& layer : layers) {
        score.Play(loop, layer.notes, layer.voice, layer.gain);
    }

    // Wind breathing twice per loop behind everything.
    double seconds = Seconds(loop);
    std::vector<std::pair<double, double>> breathing;
    // Runs two seconds past the loop to cover the whole length of the wind below.
    for (double t = 0.0; t <= seconds + 2.0; t += 0.25) {
        // The level swings between 0.2 and 1.0. Two whole cycles per loop bring it back to its
        // starting value at the seam.
        breathing.push_back({t, 0.6 + 0.4 * std::sin(TwoPi * 2.0 * t / seconds)});
    }
    Buffer wind = ShapedNoise(seconds + 2.0, NoiseBand::Band, 500.0, 0.6, Curve(breathing), rng);
    MixWrapped(loop, FoldIntoLoop(wind, loop.size()), 0.0, 0.06f);

    return WithRoomLooped(loop, RoomShape{0.82, 0.4, 0.3f, 0.02});
}

}  // namespace synth
