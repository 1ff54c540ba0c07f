#pragma once
// Mono sample buffers and the arithmetic every clip is built from.
#include <cstddef>
#include <functional>
#include <vector>

namespace synth {

// Every clip is mono at this rate: plenty for the phone speaker, and half the bytes.
inline constexpr int SampleRate = 22050;
inline constexpr double Pi = 3.14159265358979323846;
inline constexpr double TwoPi = 2.0 * Pi;

using Buffer = std::vector<float>;

std::size_t SampleCount(double seconds);
inline double TimeOf(std::size_t index) {
    return static_cast<double>(index) / SampleRate;
}
inline double Seconds(const Buffer& b) {
    return TimeOf(b.size());
}
float DbToGain(double db);
double GainToDb(double gain);

// Adds src into dst from the given time on, growing dst when src runs past its end.
void MixAt(Buffer& dst, const Buffer& src, double atSeconds, float gain = 1.0f);
// Adds src into dst as into a loop: whatever runs past the end wraps to the start.
void MixWrapped(Buffer& dst, const Buffer& src, double atSeconds, float gain = 1.0f);
void Scale(Buffer& b, float gain);

float Peak(const Buffer& b);
float Rms(const Buffer& b, std::size_t begin, std::size_t end);
inline float Rms(const Buffer& b) {
    return Rms(b, 0, b.size());
}

// Scales so that the largest sample sits at the given level.
void NormalisePeak(Buffer& b, double peakDb);
// Linear fade-in and equal-slope fade-out, so one-shots start and stop at rest.
void FadeEdges(Buffer& b, double fadeInSeconds, double fadeOutSeconds);
// Drops the tail below the given level (a long reverb tail that nobody hears).
void TrimTail(Buffer& b, double thresholdDb, double minSeconds);

// A continuous bed (wind, noise) rendered longer than the loop becomes a loop:
// the overhang is cross-faded into the start with equal power.
Buffer FoldIntoLoop(const Buffer& longer, std::size_t loopLength);

// Runs a stateful per-sample process over a loop twice and keeps the second
// pass, so the process's memory at the start is what the loop's end left behind.
Buffer ProcessLoop(const Buffer& loop, const std::function<float(float)>& process);

}  // namespace synth
