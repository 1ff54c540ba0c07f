#pragma once
// The last step of every clip: level, edges and length by the clip's kind.
#include "tools/synth/Buffer.h"

namespace synth {

enum class ClipKind {
    Effect,    // game and shell one-shots, loud and short
    Voice,     // the predator's idle voices, a little below the effects
    Ambience,  // random wild sounds, well below the effects
    Music,     // loops, below the effects; never faded or trimmed
};

double TargetPeakDb(ClipKind kind);
void Master(Buffer& clip, ClipKind kind);

}  // namespace synth
