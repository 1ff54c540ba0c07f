/*
 * Records log output and provides scratch folders, each tied to the lifetime of an object on the
 * test's stack. The capture registers a sink when built, appends a copy of each line in arrival
 * order, and unregisters when destroyed; its queries scan that list from the start. The folder
 * object creates an empty directory and deletes it with its contents at the end of its scope.
 */
#pragma once
// Test helpers shared by every test binary: a capture of the debug log and a
// temporary directory removed at the end of the test.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture() {
        // The sink holds this object's address, which is why copying is deleted and the destructor
        // must remove the sink.
        id = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            // The view is copied into a string because the text behind it need not outlive the
            // call.
            lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { engine::Log::RemoveSink(id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The first line containing the text, or nullptr.
    const std::string* Find(std::string_view needle) const {
        for (const auto& l : lines) {
            // The pointer leads into the stored lines, so a later log line may reallocate the
            // vector and leave it dangling.
            if (l.text.find(needle) != std::string::npos) return &l.text;
        }
        return nullptr;
    }
    bool Contains(std::string_view needle) const { return Find(needle) != nullptr; }
    bool Contains(engine::LogLevel level, std::string_view needle) const {
        for (const auto& l : lines) {
            if (l.level == level && l.text.find(needle) != std::string::npos) return true;
        }
        return false;
    }
    // A line that is exactly this text.
    bool Has(std::string_view line) const {
        for (const auto& l : lines) {
            if (l.text == line) return true;
        }
        return false;
    }
    int Count(engine::LogLevel level) const {
        int n = 0;
        for (const auto& l : lines)
            n += l.level == level ? 1 : 0;
        return n;
    }
    std::vector<std::string> Texts(engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& l : lines) {
            if (l.level == level) out.push_back(l.text);
        }
        return out;
    }

    std::vector<Line> lines;

private:
    int id;
};

class ScopedTempDir {
public:
    explicit ScopedTempDir(const std::string& name = "test") {
        static std::atomic<int> counter{0};
        // The process id separates test binaries running in parallel and the counter separates
        // objects within one, as in sw-test-4711-0 and sw-test-4711-1.
        path = std::filesystem::temp_directory_path() /
               ("sw-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // A folder left by an earlier process with the same id is cleared first, so the test
        // starts empty.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScopedTempDir() {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, which would end the
        // program from a destructor.
        std::filesystem::remove_all(path, ec);
    }
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    std::filesystem::path path;
};

}  // namespace testsupport
