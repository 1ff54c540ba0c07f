/*
 * Turns a raw capture into a Signal and a Signal into a report. ReadRaw16 decodes the bytes to
 * floats from -1 up to just under 1, Measure runs the meters of Loudness.h over them and adds
 * clipping counts, and ToJson rounds the figures for output. Reading reports failure through an
 * empty result and the error text; Measure has no failure path and relies on a positive rate,
 * which ReadRaw16 checks.
 */
#include "tools/mixmeter/Capture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace meter {

std::optional<Signal> ReadRaw16(const std::filesystem::path& file, int rate, int channels, double skipSeconds,
                                std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    if (rate <= 0 || channels <= 0) {
        error = "rate and channels must be positive";
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    Signal s;
    s.rate = rate;
    s.channels = channels;
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels);
    // The skip is cut to whole frames before it becomes bytes, so the channels stay in step: 1.5 s
    // of stereo at 48000 Hz is 72000 frames, 288000 bytes. A negative skip counts as 0, and one
    // past the end leaves an empty signal, not an error.
    const std::size_t skip = static_cast<std::size_t>(std::max(0.0, skipSeconds) * rate) * frameBytes;
    // A partial frame at the end (a capture cut off mid-write) is dropped.
    const std::size_t end = bytes.size() - bytes.size() % frameBytes;
    for (std::size_t i = std::min(skip, end); i + 2 <= end; i += 2) {
        // Joining the bytes by hand makes the result independent of the host's byte order. The
        // signed cast restores the sign: 0x00 0x80 becomes -32768, so -1.0.
        const auto v = static_cast<int16_t>(static_cast<uint16_t>(bytes[i] | (bytes[i + 1] << 8)));
        s.samples.push_back(static_cast<float>(v) / 32768.0f);
    }
    return s;
}

MixReport Measure(const Signal& signal) {
    MixReport r;
    const std::size_t n = static_cast<std::size_t>(std::max(1, signal.channels));
    r.seconds = static_cast<double>(signal.Frames()) / signal.rate;
    r.samplePeakDb = SamplePeakDb(signal);
    r.truePeakDb = TruePeakDb(signal);
    const std::size_t perSecond = static_cast<std::size_t>(signal.rate) * n;
    int lastSecond = -1;
    for (std::size_t i = 0; i < signal.samples.size(); ++i) {
        // Full scale either way: 32767 / 32768 on top, -32768 at the bottom.
        if (std::fabs(signal.samples[i]) >= 32767.0f / 32768.0f) {
            ++r.clippedSamples;
            // Samples are visited in time order, so comparing with the last second seen counts a
            // second once, however many samples clip in it. In stereo at 48000 Hz, sample 100000
            // falls in second 1.
            const int second = static_cast<int>(i / perSecond);
            if (second != lastSecond) ++r.secondsWithClipping;
            lastSecond = second;
        }
    }
    r.integratedLufs = IntegratedLufs(signal);
    const auto shortTerm = ShortTermLufs(signal);
    r.loudnessRange = LoudnessRange(shortTerm);
    std::vector<double> heard;
    for (double l : shortTerm)
        if (l > -70.0) heard.push_back(l);
    // With nothing above the gate there is no minimum to dereference, and both figures keep
    // Silence.
    if (!heard.empty()) {
        r.quietestShortTermLufs = *std::min_element(heard.begin(), heard.end());
        r.loudestShortTermLufs = *std::max_element(heard.begin(), heard.end());
    }
    // Short-term values come every 0.1 s, so each tenth one starts a new second.
    for (std::size_t i = 0; i < shortTerm.size(); i += 10)
        r.shortTermPerSecond.push_back(std::round(shortTerm[i] * 10.0) / 10.0);
    return r;
}

MixReport Measure(const Signal& whole, const Signal& music, const Signal& effects) {
    MixReport r = Measure(whole);
    r.musicShareLu = StemShareLu(whole, music, effects, EffectsHeardLufs);
    return r;
}

std::string ToJson(const MixReport& r) {
    auto round1 = [](double v) { return std::round(v * 10.0) / 10.0; };
    nlohmann::json j = {{"seconds", round1(r.seconds)},
                        {"samplePeakDb", round1(r.samplePeakDb)},
                        {"truePeakDb", round1(r.truePeakDb)},
                        {"clippedSamples", r.clippedSamples},
                        {"secondsWithClipping", r.secondsWithClipping},
                        {"integratedLufs", round1(r.integratedLufs)},
                        {"loudnessRange", round1(r.loudnessRange)},
                        {"quietestShortTermLufs", round1(r.quietestShortTermLufs)},
                        {"loudestShortTermLufs", round1(r.loudestShortTermLufs)},
                        {"shortTermPerSecond", r.shortTermPerSecond}};
    // Without a measured share the key is left out, so readers must expect it to be missing.
    if (r.musicShareLu > Silence) j["musicShareLu"] = round1(r.musicShareLu);
    return j.dump(2);
}

}  // namespace meter
