// Measures a captured mix and prints the figures as JSON:
//   mixmeter [--rate 44100] [--channels 2] [--skip SECONDS] <capture.raw>
// The capture is what SDL's disk driver writes (SDL_AUDIODRIVER=disk,
// SDL_DISKAUDIOFILE=<capture.raw>): headerless 16-bit little-endian frames.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/mixmeter/Capture.h"

int main(int argc, char** argv) {
    int rate = 44100, channels = 2;
    double skip = 0.0;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--rate" && hasValue) {
            rate = std::atoi(argv[++i]);
        } else if (arg == "--channels" && hasValue) {
            channels = std::atoi(argv[++i]);
        } else if (arg == "--skip" && hasValue) {
            skip = std::atof(argv[++i]);
        } else if (file.empty() && !arg.starts_with("-")) {
            file = arg;
        } else {
            file.clear();
            break;
        }
    }
    if (file.empty()) {
        std::fprintf(stderr, "usage: mixmeter [--rate HZ] [--channels N] [--skip SECONDS] <capture.raw>\n");
        return 2;
    }
    std::string error;
    const auto signal = meter::ReadRaw16(file, rate, channels, skip, error);
    if (!signal) {
        std::fprintf(stderr, "mixmeter: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", meter::ToJson(meter::Measure(*signal)).c_str());
    return 0;
}
