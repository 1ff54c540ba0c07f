#pragma once
// Shared helpers of the preference store tests: a scratch directory, a log
// capture and whole-file reads and writes.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace prefstest {

namespace fs = std::filesystem;

// A fresh directory below the system's temporary directory, removed at the end.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path = fs::temp_directory_path() /
               ("sw-prefs-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    fs::path path;
};

struct LogCapture {
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
    int id;

    LogCapture() {
        id = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { engine::Log::RemoveSink(id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(engine::LogLevel level) const {
        int n = 0;
        for (const auto& l : lines)
            n += l.level == level;
        return n;
    }
};

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace prefstest
