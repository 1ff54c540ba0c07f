#pragma once
// Animal voices: a throat (a rough, jittery pulse plus breath) through a
// mouth (formant band-passes). Roars, growls, grunts, purrs, squeals and
// trumpeting all come from the same model with different shapes.
#include <vector>

#include "tools/synth/Buffer.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Rng.h"

namespace synth {

struct Formant {
    Curve hz;
    double q;
    float gain;
};

struct VoiceShape {
    double seconds = 1.0;
    Curve pitch = 120.0;      // Hz of the throat
    Curve loudness = 1.0;     // 0..1
    Curve roughness = 0.3;    // depth of the growl's flutter, 0..1
    double flutterHz = 28.0;  // rate of that flutter
    Curve breath = 0.25;      // share of noise in the throat, 0..1
    double jitter = 0.02;     // random pitch wander, as a fraction
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // fraction of the pitch
    double drive = 1.5;         // saturation of the cry; more is harsher
    std::vector<Formant> formants;
};

Buffer Creature(const VoiceShape& shape, Rng& rng);

}  // namespace synth
