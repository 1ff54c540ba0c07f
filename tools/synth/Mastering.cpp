#include "tools/synth/Mastering.h"

#include "tools/synth/Filters.h"

namespace synth {
namespace {

constexpr double kDcCutHz = 25.0;
constexpr double kTailFloorDb = -60.0;
constexpr double kShortestOneShot = 0.15;
constexpr double kFadeIn = 0.002;
constexpr double kFadeOut = 0.02;
// Sustained effects would sound far louder than clicks at the same peak.
constexpr double kEffectRmsCeilingDb = -13.0;

}  // namespace

double TargetPeakDb(ClipKind kind) {
    switch (kind) {
        case ClipKind::Effect:
            return -1.0;
        case ClipKind::Voice:
            return -3.0;
        case ClipKind::Ambience:
            return -8.0;
        case ClipKind::Music:
            return -4.0;
    }
    return -6.0;
}

void Master(Buffer& clip, ClipKind kind) {
    if (kind == ClipKind::Music) {
        // Filtering a loop as a loop keeps the seam where it was.
        OnePole dc;
        clip = ProcessLoop(clip, [&dc](float x) { return dc.Highpass(x, kDcCutHz); });
    } else {
        OnePole dc;
        for (float& s : clip)
            s = dc.Highpass(s, kDcCutHz);
        TrimTail(clip, kTailFloorDb, kShortestOneShot);
        FadeEdges(clip, kFadeIn, kFadeOut);
    }
    NormalisePeak(clip, TargetPeakDb(kind));
    double rmsDb = GainToDb(Rms(clip));
    if (kind == ClipKind::Effect && rmsDb > kEffectRmsCeilingDb)
        Scale(clip, DbToGain(kEffectRmsCeilingDb - rmsDb));
}

}  // namespace synth
