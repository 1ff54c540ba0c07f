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
#include "tests/support/LogCapture.h"

namespace prefstest {

namespace fs = std::filesystem;

// A fresh directory below the system's temporary directory, removed at the end.
using TempDir = testsupport::ScopedTempDir;

using LogCapture = testsupport::LogCapture;

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace prefstest
