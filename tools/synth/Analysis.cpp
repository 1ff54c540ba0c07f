/*
 * Condenses a clip into a handful of figures and prints them on one line. Analyse measures length
 * and levels with the Buffer helpers, takes the brightness from Centroid's windowed FFT, draws
 * loudness as a row of shaded characters, and compares the jump across the loop join with ordinary
 * neighbouring steps. FormatReport turns that report into text and adds the join figures only for
 * loops.
 */
#include "tools/synth/Analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

#include "tools/mixmeter/Spectrum.h"

namespace synth {
namespace {

constexpr std::size_t FrameStep = 2048;
constexpr int EnvelopeColumns = 32;
constexpr double EnvelopeFloorDb = -48.0;
constexpr char Shades[] = " .:-=+*#%@";

// Energy-weighted mean frequency over Hann-windowed frames.
double Centroid(const Buffer& clip) {
    double weighted = 0.0, total = 0.0;
    std::vector<std::complex<double>> frame(FrameStep);
    // Frames overlap by half, so sound that the window fades out at one frame's edge counts in the
    // next. A clip under 2048 samples yields no frame and a centroid of 0.
    for (std::size_t start = 0; start + FrameStep <= clip.size(); start += FrameStep / 2) {
        for (std::size_t i = 0; i < FrameStep; ++i) {
            double hann = 0.5 - 0.5 * std::cos(TwoPi * static_cast<double>(i) / (FrameStep - 1));
            frame[i] = clip[start + i] * hann;
        }
        meter::Fft(frame);
        // Bin 0 is skipped because a constant offset has no pitch; bin 100 stands for 100 * 22050
        // / 2048, about 1077 Hz.
        for (std::size_t k = 1; k < FrameStep / 2; ++k) {
            double power = std::norm(frame[k]);
            weighted += power * static_cast<double>(k) * SampleRate / FrameStep;
            total += power;
        }
    }
    return total > 0.0 ? weighted / total : 0.0;
}

}  // namespace

ClipReport Analyse(const Buffer& clip) {
    ClipReport r;
    r.seconds = Seconds(clip);
    r.peakDb = GainToDb(Peak(clip));
    r.rmsDb = GainToDb(Rms(clip));
    r.centroidHz = Centroid(clip);
    for (int c = 0; c < EnvelopeColumns; ++c) {
        std::size_t begin = clip.size() * c / EnvelopeColumns, end = clip.size() * (c + 1) / EnvelopeColumns;
        double db = GainToDb(Rms(clip, begin, end));
        // Maps -48..0 dB onto 0..1: -16 dB gives 0.667, times 9 is shade 6, '*'.
        double level = std::clamp((db - EnvelopeFloorDb) / -EnvelopeFloorDb, 0.0, 1.0);
        r.envelope.push_back(Shades[static_cast<int>(std::lround(level * 9.0))]);
    }
    if (clip.size() > 2) {
        r.joinStep = std::fabs(clip.front() - clip.back());
        // At most 441 samples at each end, and no more than half the clip, which keeps both
        // indices in range.
        std::size_t window = std::min<std::size_t>(SampleCount(0.02), clip.size() / 2);
        for (std::size_t i = 1; i < window; ++i) {
            r.nearStep = std::max<double>(r.nearStep, std::fabs(clip[i] - clip[i - 1]));
            std::size_t j = clip.size() - i;
            r.nearStep = std::max<double>(r.nearStep, std::fabs(clip[j] - clip[j - 1]));
        }
    }
    return r;
}

std::string FormatReport(const ClipReport& r, bool loop) {
    char line[256];
    std::snprintf(line, sizeof line, "%6.2f s  peak %6.1f dB  rms %6.1f dB  centroid %5.0f Hz  |%s|",
                  r.seconds, r.peakDb, r.rmsDb, r.centroidHz, r.envelope.c_str());
    std::string out = line;
    if (loop) {
        std::snprintf(line, sizeof line, "  join %.4f (near %.4f)", r.joinStep, r.nearStep);
        out += line;
    }
    return out;
}

}  // namespace synth
