#pragma once
// Tuned voices. Each renders one note into a buffer that starts at the
// note's onset and ends when the note has died away.
#include <vector>

#include "tools/synth/Buffer.h"
#include "tools/synth/Rng.h"

namespace synth {

double MidiToHz(double midi);

// A soft wooden bar: few partials, the upper ones gone within a moment.
Buffer Mallet(double hz, double ringSeconds, float velocity);
// A struck metal bar: inharmonic partials and a long shimmering ring.
Buffer Chime(double hz, double ringSeconds, float velocity);
// Warm sustained chord: detuned saws through a slowly opening low-pass.
Buffer Pad(const std::vector<double>& hz, double heldSeconds, double releaseSeconds, Rng& rng);
// A breathy bone flute with delayed vibrato.
Buffer Flute(double hz, double heldSeconds, float velocity, Rng& rng);
// A horn: bright when blown hard, mellow when soft.
Buffer Horn(double hz, double heldSeconds, float velocity);
// A plucked low string.
Buffer PluckBass(double hz, double heldSeconds, float velocity);

}  // namespace synth
