// Measures a captured mix and prints the figures as JSON:
//   mixmeter [--rate 44100] [--channels 2] [--skip SECONDS] [--music M --effects E] <capture.raw>
// The capture is what SDL's disk driver writes (SDL_AUDIODRIVER=disk,
// SDL_DISKAUDIOFILE=<capture.raw>): headerless 16-bit little-endian frames.
// With the music alone and the effects alone of the same render (the battle
// mix test writes all three), it also gives the music's share under the effects.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/mixmeter/Capture.h"

int main(int argc, char** argv) {
    int rate = 44100, channels = 2;
    double skip = 0.0;
    std::string file, musicFile, effectsFile;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--rate" && hasValue) {
            rate = std::atoi(argv[++i]);
        } else if (arg == "--channels" && hasValue) {
            channels = std::atoi(argv[++i]);
        } else if (arg == "--skip" && hasValue) {
            skip = std::atof(argv[++i]);
        } else if (arg == "--music" && hasValue) {
            musicFile = argv[++i];
        } else if (arg == "--effects" && hasValue) {
            effectsFile = argv[++i];
        } else if (file.empty() && !arg.starts_with("-")) {
            file = arg;
        } else {
            ok = false;
            break;
        }
    }
    if (!ok || file.empty() || musicFile.empty() != effectsFile.empty()) {
        std::fprintf(
            stderr,
            "usage: mixmeter [--rate HZ] [--channels N] [--skip SECONDS] [--music FILE --effects FILE] "
            "<capture.raw>\n");
        return 2;
    }
    std::string error;
    auto read = [&](const std::string& path) { return meter::ReadRaw16(path, rate, channels, skip, error); };
    const auto signal = read(file);
    if (!signal) {
        std::fprintf(stderr, "mixmeter: %s\n", error.c_str());
        return 1;
    }
    if (musicFile.empty()) {
        std::printf("%s\n", meter::ToJson(meter::Measure(*signal)).c_str());
        return 0;
    }
    const auto music = read(musicFile);
    const auto effects = music ? read(effectsFile) : std::nullopt;
    if (!music || !effects) {
        std::fprintf(stderr, "mixmeter: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", meter::ToJson(meter::Measure(*signal, *music, *effects)).c_str());
    return 0;
}
