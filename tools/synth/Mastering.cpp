#include "tools/synth/Mastering.h"

#include <algorithm>

#include "tools/mixmeter/Loudness.h"
#include "tools/synth/Filters.h"

namespace synth {
namespace {

constexpr double kDcCutHz = 25.0;
constexpr double kTailFloorDb = -60.0;
constexpr double kShortestOneShot = 0.15;
constexpr double kFadeIn = 0.002;
constexpr double kFadeOut = 0.02;

}  // namespace

double TargetLufs(ClipKind kind) {
    switch (kind) {
        case ClipKind::Highlight:
            return -14.0;
        case ClipKind::Effect:
            return -18.0;
        case ClipKind::Voice:
            return -21.0;
        case ClipKind::Ui:
            return -27.0;
        case ClipKind::Ambience:
            return -28.0;
        case ClipKind::Music:
            return -23.0;
    }
    return -23.0;
}

double ClipLoudness(const Buffer& clip, ClipKind kind) {
    const meter::Signal played = meter::DualMono(clip, kSampleRate);
    return kind == ClipKind::Music ? meter::IntegratedLufs(played) : meter::MaxMomentaryLufs(played);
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
    const double loudness = ClipLoudness(clip, kind);
    const float peak = Peak(clip);
    if (loudness <= meter::kSilence || peak <= 0.0f) return;
    const double gainDb = std::min(TargetLufs(kind) - loudness, kPeakCeilingDb - GainToDb(peak));
    Scale(clip, DbToGain(gainDb));
}

}  // namespace synth
