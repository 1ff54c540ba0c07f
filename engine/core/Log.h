#pragma once
// The debug log. Every text goes out as lines "[<frame>][<level>] <text>", to
// stderr (from the console level up: warnings and errors unless told otherwise)
// and, when set, to a log file (every line). Multi-line texts get the prefix on
// each line, so `grep -F` finds any line the game writes. Safe to call from any thread.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel level, std::string_view text)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Also writes every line to this file (truncated on open). Empty path closes it.
    static bool SetFile(const std::filesystem::path& path);
    static void SetConsole(bool enabled);
    // The lowest level stderr shows; the file and the sinks see every line.
    static void SetConsoleLevel(LogLevel lowest);
    // The frame number shown in the prefix; the engine sets it each frame.
    static void SetFrame(long frame);

    // Sinks see the text as written (without the prefix); tests capture with them.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* LevelName(LogLevel level);
};

}  // namespace engine
