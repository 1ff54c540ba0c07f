#pragma once
// Notes on a beat grid, rendered into a loop.
#include <functional>
#include <vector>

#include "tools/synth/Buffer.h"

namespace synth {

struct Note {
    double beat;
    double midi;
    double beats;
    float velocity = 0.8f;
};

// Renders one note: given the note and its held seconds, the sound from its onset on.
using NoteVoice = std::function<Buffer(const Note&, double)>;

// One instrument's part in a piece.
struct Layer {
    const std::vector<Note>& notes;
    NoteVoice voice;
    float gain;
};

class Score {
public:
    Score(double bpm, double beats) : bpm(bpm), beats(beats) {}

    double Seconds(double beatCount) const { return beatCount * 60.0 / bpm; }
    // An empty loop of the score's length.
    Buffer Silence() const { return Buffer(SampleCount(Seconds(beats)), 0.0f); }

    // Adds every note at its beat; tails past the end sound at the start.
    void Play(Buffer& loop, const std::vector<Note>& notes, const NoteVoice& voice, float gain) const;

private:
    double bpm;
    double beats;
};

}  // namespace synth
