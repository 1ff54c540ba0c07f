#pragma once
// Numbers to judge a clip by without hearing it: level, brightness, shape
// over time and, for loops, how the end meets the start.
#include <string>

#include "tools/synth/Buffer.h"

namespace synth {

struct ClipReport {
    double seconds = 0.0;
    double peakDb = 0.0;
    double rmsDb = 0.0;
    double centroidHz = 0.0;  // where the spectrum's energy sits
    std::string envelope;     // loudness over time as a row of characters
    double joinStep = 0.0;    // |first - last| sample
    double nearStep = 0.0;    // largest step between neighbours around the join
};

ClipReport Analyse(const Buffer& clip);
std::string FormatReport(const ClipReport& report, bool loop);

}  // namespace synth
