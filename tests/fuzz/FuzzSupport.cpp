/*
 * Sets up what the harnesses share and gives them one way to fail. The log switch and the scratch
 * folder are handled on first use only, so later inputs do not repeat that work.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"

namespace fuzz {

void QuietLog() {
    static const bool done = [] {
        engine::Log::SetConsole(false);
        return true;
    }();
    (void)done;
}

const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        // The process id keeps fuzzers that run side by side out of each other's files.
        auto d = std::filesystem::temp_directory_path() / ("sabrewild-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchDir(), ignored);
        });
        return d;
    }();
    return dir;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz harness: %s\n", what.c_str());
    // abort skips exit handlers, so the scratch folder of a failed run stays on disk.
    std::abort();
}

}  // namespace fuzz
