#pragma once
// The last step of every clip: level, edges and length by the clip's kind.
//
// Clips are levelled by loudness, not by peak: a sustained roar and a click at
// the same peak sound worlds apart. Loudness is measured as the clip plays,
// on both output channels: loops by their gated integrated loudness, one-shots
// by their loudest 400 ms. No clip peaks above PeakCeilingDb; one that would
// at its target is left that much quieter.
#include "tools/synth/Buffer.h"

namespace synth {

enum class ClipKind {
    Highlight,  // the moments the player must not miss: deaths, a level gained, the stingers
    Effect,     // game one-shots: attacks, hits, cries
    Voice,      // the predator's idle voices in the shell
    Ui,         // buttons: clearly under anything of the game
    Ambience,   // random wild sounds on top of the bed
    Music,      // loops under everything; never faded or trimmed
    Bed,        // the map's ambience loop, under the music; like music, never faded or trimmed
};

inline bool IsLoop(ClipKind kind) {
    return kind == ClipKind::Music || kind == ClipKind::Bed;
}

inline constexpr double PeakCeilingDb = -1.0;

// The file's samples and rate: one-shots go to the device's rate here (the mixer would leave a
// mirror of their top octave), still under the peak ceiling; loops, long and soft at the top,
// stay at the clip's rate.
struct Delivered {
    Buffer samples;
    int rate;
};
Delivered ForDevice(Buffer mastered, ClipKind kind);

// LUFS, as measured by ClipLoudness.
double TargetLufs(ClipKind kind);
double ClipLoudness(const Buffer& clip, ClipKind kind);
// `trimLu` moves the clip off its kind's target.
void Master(Buffer& clip, ClipKind kind, double trimLu = 0.0);

}  // namespace synth
