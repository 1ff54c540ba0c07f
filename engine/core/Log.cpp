/*
 * Turns each text into prefixed lines and passes them to stderr and an optional file, then gives
 * the raw text to the registered sinks. One mutex guards the shared state and is held while
 * writing, so texts from different threads do not mix within the output. Sinks are copied under
 * the lock and called after it is released.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Warning;
    long frame = 0;
    int nextSinkId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        std::string prefix = "[" + std::to_string(s.frame) + "][" + LevelName(level) + "] ";
        std::string out;
        size_t start = 0;
        // Splits at newlines: "a\nb" gives two prefixed lines, and an empty text still gives one
        // line with just the prefix.
        while (true) {
            size_t end = text.find('\n', start);
            std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
            out += prefix;
            out += line;
            out += '\n';
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        // Relies on LogLevel being declared from lowest to highest.
        if (s.console && level >= s.consoleLevel) {
            std::fwrite(out.data(), 1, out.size(), stderr);
        }
        if (s.file.is_open()) {
            s.file << out;
            // Flushing on each call keeps the lines already written if the process crashes later.
            s.file.flush();
        }
        for (auto& [id, sink] : s.sinks)
            sinks.push_back(sink);
    }
    // The mutex is not recursive, so calling sinks without it lets them log or add and remove
    // sinks. A sink removed meanwhile can still get this text from the copy.
    for (auto& sink : sinks)
        sink(level, text);
}

bool Log::SetFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Opening a stream that is already open fails, so the old file is closed first.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    return s.file.is_open();
}

void Log::SetConsole(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

void Log::SetConsoleLevel(LogLevel lowest) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = lowest;
}

void Log::SetFrame(long frame) {
    std::lock_guard lock(State().mutex);
    State().frame = frame;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up and are not handed out again on removal, so removing the same id twice does not
    // hit a newer sink.
    int id = s.nextSinkId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine
