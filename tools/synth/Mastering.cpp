#include "tools/synth/Mastering.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/mixmeter/Loudness.h"
#include "tools/synth/Filters.h"
#include "tools/synth/Resample.h"

namespace synth {
namespace {

constexpr double kDcCutHz = 25.0;
constexpr double kTailFloorDb = -60.0;
constexpr double kShortestOneShot = 0.15;
constexpr double kFadeIn = 0.002;
constexpr double kFadeOut = 0.02;

// A loop's first sample is also the first thing heard when it starts: away from
// zero it ticks. Starting the loop a few samples later, at its quietest point
// near the start, keeps it circular (the seam is as seamless as before).
constexpr double kStartSearch = 0.012;

void StartAtRest(Buffer& loop) {
    const std::size_t range = std::min(loop.size(), SampleCount(kStartSearch));
    std::size_t best = 0;
    for (std::size_t i = 1; i < range; ++i)
        if (std::fabs(loop[i]) < std::fabs(loop[best])) best = i;
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
}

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
            return -26.0;
        case ClipKind::Music:
            return -23.0;
        case ClipKind::Bed:
            return -31.0;
    }
    return -23.0;
}

double ClipLoudness(const Buffer& clip, ClipKind kind) {
    const meter::Signal played = meter::DualMono(clip, kSampleRate);
    return IsLoop(kind) ? meter::IntegratedLufs(played) : meter::MaxMomentaryLufs(played);
}

void Master(Buffer& clip, ClipKind kind, double trimLu) {
    if (IsLoop(kind)) {
        // Filtering a loop as a loop keeps the seam where it was.
        OnePole dc;
        clip = ProcessLoop(clip, [&dc](float x) { return dc.Highpass(x, kDcCutHz); });
    } else {
        OnePole dc;
        for (float& s : clip)
            s = dc.Highpass(s, kDcCutHz);
        TrimTail(clip, kTailFloorDb, kShortestOneShot);
        // The fade-out falls after the last sound, never on it.
        clip.resize(clip.size() + SampleCount(kFadeOut), 0.0f);
        FadeEdges(clip, kFadeIn, kFadeOut);
    }
    const double loudness = ClipLoudness(clip, kind);
    const float peak = Peak(clip);
    if (loudness <= meter::kSilence || peak <= 0.0f) return;
    const double gainDb = std::min(TargetLufs(kind) + trimLu - loudness, kPeakCeilingDb - GainToDb(peak));
    Scale(clip, DbToGain(gainDb));
    if (IsLoop(kind)) StartAtRest(clip);
}

Delivered ForDevice(Buffer mastered, ClipKind kind) {
    if (IsLoop(kind)) return {std::move(mastered), kSampleRate};
    Buffer out = UpsampleTwice(mastered);
    // Between the clip's samples the wave may rise a little over the ceiling; now they are samples.
    const float peak = Peak(out), ceiling = DbToGain(kPeakCeilingDb);
    if (peak > ceiling) Scale(out, ceiling / peak);
    return {std::move(out), kDeviceRate};
}

}  // namespace synth
