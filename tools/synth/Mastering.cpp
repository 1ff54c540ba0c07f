#include "tools/synth/Mastering.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/mixmeter/Loudness.h"
#include "tools/synth/Filters.h"
#include "tools/synth/Resample.h"

namespace synth {
namespace {

constexpr double DcCutHz = 25.0;
constexpr double TailFloorDb = -60.0;
constexpr double ShortestOneShot = 0.15;
constexpr double FadeIn = 0.002;
constexpr double FadeOut = 0.02;

// A loop's first sample is also the first thing heard when it starts: away from
// zero it ticks. Starting the loop a few samples later, at its quietest point
// near the start, keeps it circular (the seam is as seamless as before).
constexpr double StartSearch = 0.012;

void StartAtRest(Buffer& loop) {
    const std::size_t range = std::min(loop.size(), SampleCount(StartSearch));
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
    const meter::Signal played = meter::DualMono(clip, SampleRate);
    return IsLoop(kind) ? meter::IntegratedLufs(played) : meter::MaxMomentaryLufs(played);
}

void Master(Buffer& clip, ClipKind kind, double trimLu) {
    if (IsLoop(kind)) {
        // Filtering a loop as a loop keeps the seam where it was.
        OnePole dc;
        clip = ProcessLoop(clip, [&dc](float x) { return dc.Highpass(x, DcCutHz); });
    } else {
        OnePole dc;
        for (float& s : clip)
            s = dc.Highpass(s, DcCutHz);
        TrimTail(clip, TailFloorDb, ShortestOneShot);
        // The fade-out falls after the last sound, never on it.
        clip.resize(clip.size() + SampleCount(FadeOut), 0.0f);
        FadeEdges(clip, FadeIn, FadeOut);
    }
    const double loudness = ClipLoudness(clip, kind);
    const float peak = Peak(clip);
    if (loudness <= meter::Silence || peak <= 0.0f) return;
    const double gainDb = std::min(TargetLufs(kind) + trimLu - loudness, PeakCeilingDb - GainToDb(peak));
    Scale(clip, DbToGain(gainDb));
    if (IsLoop(kind)) StartAtRest(clip);
}

Delivered ForDevice(Buffer mastered, ClipKind kind) {
    if (IsLoop(kind)) return {std::move(mastered), SampleRate};
    Buffer out = UpsampleTwice(mastered);
    // Between the clip's samples the wave may rise a little over the ceiling; now they are samples.
    const float peak = Peak(out), ceiling = DbToGain(PeakCeilingDb);
    if (peak > ceiling) Scale(out, ceiling / peak);
    return {std::move(out), DeviceRate};
}

}  // namespace synth
