// Finding the font, the font setting and the variable, and clean failure
// without a usable font.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/text/FontCache.h"
#include "engine/text/FontLocator.h"
#include "engine/text/TextEngine.h"
#include "tests/engine/text/TextTestSupport.h"

namespace {

using engine::TextEngine;
using engine::TextEngineConfig;
using texttest::CjkFontFile;
using texttest::LogCapture;
using texttest::TempDir;

// Sets or clears SW_FONT for one test and puts back what was there.
class FontVariable {
public:
    // A null value clears the variable for the life of the object; anything else, even an empty
    // string, sets it.
    explicit FontVariable(const char* value) {
        // The old value is copied into a string before the environment changes, because setenv and
        // unsetenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(engine::FontEnvironmentVariable)) previous = old;
        if (value)
            setenv(engine::FontEnvironmentVariable, value, 1);
        else
            unsetenv(engine::FontEnvironmentVariable);
    }
    ~FontVariable() {
        // An empty optional means the variable did not exist before, so it is removed again rather
        // than left behind as an empty value.
        if (previous)
            setenv(engine::FontEnvironmentVariable, previous->c_str(), 1);
        else
            unsetenv(engine::FontEnvironmentVariable);
    }

private:
    std::optional<std::string> previous;
};

TEST(FontDiscovery, FontconfigFindsAFontThatCoversChineseAndLatin) {
    // A font path set in the developer's own environment would otherwise decide the result instead
    // of the search.
    FontVariable unset(nullptr);
    std::string error;
    const auto font = engine::FindCjkFont(error);
    ASSERT_TRUE(font.has_value()) << error;
    EXPECT_TRUE(std::filesystem::is_regular_file(font->file)) << font->file;
    EXPECT_FALSE(font->family.empty());

    TextEngine text;
    ASSERT_TRUE(text.Ready()) << text.Error();
    // A default-configured engine with the variable cleared has to arrive at the same file as the
    // direct call above.
    EXPECT_EQ(text.Font().file, font->file);
    for (char32_t c : {U'生', U'存', U'，', U'S', U'1'})
        EXPECT_TRUE(text.HasGlyph(c)) << static_cast<uint32_t>(c);
    EXPECT_FALSE(text.HasGlyph(0xE000));  // private use: no font has it by default
}

TEST(FontDiscovery, TheSettingWinsOverTheVariableWhichWinsOverTheSearch) {
    const auto real = CjkFontFile();
    {
        // Both engines in this block are built while the variable names a missing file. The first
        // succeeds because its setting is used instead, and the second must fail rather than fall
        // back to the search.
        FontVariable bad("/nonexistent/from-variable.ttf");
        TextEngine fromSetting(TextEngineConfig{.fontFile = real});
        EXPECT_TRUE(fromSetting.Ready()) << fromSetting.Error();

        LogCapture log;
        TextEngine fromVariable;
        EXPECT_FALSE(fromVariable.Ready());
        EXPECT_NE(fromVariable.Error().find("from-variable.ttf"), std::string::npos) << fromVariable.Error();
        EXPECT_NE(fromVariable.Error().find("SW_FONT"), std::string::npos) << fromVariable.Error();
    }
    // The block has ended, so the bad value is already undone and this object saves and later
    // restores the value from before the test.
    FontVariable good(real.c_str());
    TextEngine fromVariable;
    EXPECT_TRUE(fromVariable.Ready()) << fromVariable.Error();
    EXPECT_EQ(fromVariable.Font().file, real);
}

// A CJK font is megabytes: mapped, only the pages its glyphs are read from take memory.
TEST(FontDiscovery, TheFontFileIsMappedRatherThanCopied) {
    std::string error;
    auto cache = engine::FontCache::Open(CjkFontFile(), 0, error);
    ASSERT_TRUE(cache) << error;
    EXPECT_TRUE(cache->Mapped());
    TTF_Font* font = cache->Get(24);
    ASSERT_NE(font, nullptr);
    // Looking up a glyph shows that the mapped bytes really serve as a font; the call returns zero
    // for a character the font lacks.
    EXPECT_GT(TTF_GlyphIsProvided32(font, U'生'), 0);
}

TEST(FontDiscovery, AnUnusableFontFileFailsCleanly) {
    TempDir tmp;
    // The temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before its path is handed to an engine.
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(tmp.path / name, std::ios::binary) << bytes;
        return tmp.path / name;
    };
    struct Case {
        const char* name;
        std::filesystem::path file;
    };
    // The truncated header is built with an explicit length of 6. Its first byte is zero, so
    // without the length the string would end there and repeat the empty file case.
    const Case cases[] = {
        {"missing file", tmp.path / "missing.ttf"},
        {"a directory", tmp.path},
        {"empty file", write("empty.ttf", "")},
        {"not a font", write("garbage.ttf", std::string(4096, '\x5A'))},
        {"truncated font header", write("header.ttf", std::string("\x00\x01\x00\x00\x00\x10", 6))},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the count below belongs to one engine alone.
        LogCapture log;
        TextEngine text(TextEngineConfig{.fontFile = c.file});
        EXPECT_FALSE(text.Ready()) << c.name;
        EXPECT_NE(text.Error().find(c.file.filename().string()), std::string::npos)
            << c.name << ": " << text.Error();
        // Counted before the calls below, so it covers construction: one error, neither silence
        // nor a repeated message.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.name;

        // An engine that is not ready must still accept calls and answer with empty results, and
        // none of them may create an atlas page.
        engine::TextLayout layout = text.LayoutText("生存 Survival", {});
        EXPECT_FALSE(layout.ok) << c.name;
        EXPECT_TRUE(layout.quads.empty()) << c.name;
        EXPECT_EQ(text.GlyphFor(24, U'S'), nullptr) << c.name;
        EXPECT_FALSE(text.Metrics(24).has_value()) << c.name;
        EXPECT_EQ(text.Atlas().PageCount(), 0) << c.name;
    }
}

}  // namespace
