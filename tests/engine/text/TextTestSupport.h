#pragma once
// Shared helpers of the text tests: the installed Chinese font, UTF-8 encoding
// for readable expectations, a log capture and a scratch directory.
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/FontLocator.h"
#include "tests/support/LogCapture.h"

namespace texttest {

namespace fs = std::filesystem;

inline std::string Utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The font the game uses by default; the test fails when there is none.
inline fs::path CjkFontFile() {
    std::string error;
    auto font = engine::FindCjkFont(error);
    EXPECT_TRUE(font.has_value()) << error;
    return font ? font->file : fs::path();
}

using TempDir = testsupport::ScopedTempDir;

using LogCapture = testsupport::LogCapture;

}  // namespace texttest
