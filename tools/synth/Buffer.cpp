/*
 * Supplies the sample arithmetic behind the clips: converting time and decibels, mixing, measuring
 * level, shaping edges and closing loops. Times become sample indices through SampleCount, and the
 * level functions build on Peak and DbToGain. Mixing and scaling change the buffer passed in,
 * while FoldIntoLoop and ProcessLoop return a new one.
 */
#include "tools/synth/Buffer.h"

#include <algorithm>
#include <cmath>

namespace synth {

std::size_t SampleCount(double seconds) {
    // Zero and negative times become 0, since a negative count would turn into a huge unsigned
    // size.
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * SampleRate));
}

float DbToGain(double db) {
    return static_cast<float>(std::pow(10.0, db / 20.0));
}

double GainToDb(double gain) {
    // The floor keeps silence away from log10(0), and it meets the curve without a jump: 1e-9 is
    // exactly -180 dB.
    return gain <= 1e-9 ? -180.0 : 20.0 * std::log10(gain);
}

void MixAt(Buffer& dst, const Buffer& src, double atSeconds, float gain) {
    std::size_t start = SampleCount(atSeconds);
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[start + i] += src[i] * gain;
}

void MixWrapped(Buffer& dst, const Buffer& src, double atSeconds, float gain) {
    // An empty loop would make the modulo below divide by zero.
    if (dst.empty()) return;
    std::size_t at = SampleCount(atSeconds) % dst.size();
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[(at + i) % dst.size()] += src[i] * gain;
}

void Scale(Buffer& b, float gain) {
    for (float& s : b)
        s *= gain;
}

float Peak(const Buffer& b) {
    float peak = 0.0f;
    for (float s : b)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

float Rms(const Buffer& b, std::size_t begin, std::size_t end) {
    end = std::min(end, b.size());
    if (begin >= end) return 0.0f;
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i)
        sum += static_cast<double>(b[i]) * b[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
}

void NormalisePeak(Buffer& b, double peakDb) {
    float peak = Peak(b);
    // Silence has no peak to divide by and stays as it is. A peak of 0.25 brought to 0 dB is
    // scaled by 4.
    if (peak > 0.0f) Scale(b, DbToGain(peakDb) / peak);
}

void FadeEdges(Buffer& b, double fadeInSeconds, double fadeOutSeconds) {
    // Each fade is cut to the buffer's length; on a short clip the two may overlap, and their
    // gains then multiply.
    std::size_t in = std::min(SampleCount(fadeInSeconds), b.size());
    for (std::size_t i = 0; i < in; ++i)
        b[i] *= static_cast<float>(i) / static_cast<float>(in);
    std::size_t out = std::min(SampleCount(fadeOutSeconds), b.size());
    for (std::size_t i = 0; i < out; ++i) {
        // Reaches exactly zero on the last sample.
        b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

void TrimTail(Buffer& b, double thresholdDb, double minSeconds) {
    // The threshold is relative to the clip's own peak: -60 dB means a thousandth of it. In a
    // silent clip it is 0, which no sample falls below, so nothing is trimmed.
    float threshold = Peak(b) * DbToGain(thresholdDb);
    std::size_t keep = b.size();
    while (keep > 0 && std::fabs(b[keep - 1]) < threshold)
        --keep;
    // The minimum is capped at the current size, so this can only shorten the buffer.
    b.resize(std::max(keep, std::min(SampleCount(minSeconds), b.size())));
}

Buffer FoldIntoLoop(const Buffer& longer, std::size_t loopLength) {
    Buffer loop(longer.begin(),
                longer.begin() + static_cast<std::ptrdiff_t>(std::min(loopLength, longer.size())));
    loop.resize(loopLength, 0.0f);
    // Without an overhang there is no cross-fade, and a source shorter than the loop is simply
    // padded with silence.
    std::size_t fade = longer.size() > loopLength ? std::min(longer.size() - loopLength, loopLength) : 0;
    for (std::size_t i = 0; i < fade; ++i) {
        // The start is reached from the loop's end, so it begins as the overhang and turns into itself.
        double w = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        // The squares of the two weights add up to 1, which holds the power of unrelated noise
        // steady through the fade.
        float head = static_cast<float>(std::sin(w * Pi / 2.0));
        float tail = static_cast<float>(std::cos(w * Pi / 2.0));
        loop[i] = longer[i] * head + longer[loopLength + i] * tail;
    }
    return loop;
}

Buffer ProcessLoop(const Buffer& loop, const std::function<float(float)>& process) {
    // Only the state this pass leaves inside the process matters; its output is dropped.
    for (float s : loop)
        process(s);
    Buffer out(loop.size());
    for (std::size_t i = 0; i < loop.size(); ++i)
        out[i] = process(loop[i]);
    return out;
}

}  // namespace synth
