#pragma once
// What every harness needs: the input as text, a quiet log, and a scratch
// folder of this process for parsers that read files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Turns the console log off once: millions of inputs would bury a finding.
void QuietLog();

// A folder of this process under the system temp folder, made on first use.
const std::filesystem::path& ScratchDir();

void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// Reports a broken promise of the code under test and aborts, so the fuzzer keeps the input.
[[noreturn]] void Fail(const std::string& what);

}  // namespace fuzz
