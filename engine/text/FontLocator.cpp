/*
 * Turns a given path, an environment variable or a fontconfig query into one font file and face.
 * The first source that is set decides alone. The query describes the wanted font by family,
 * language and scalability, and its result is then checked for language before the file, face and
 * family are taken from it. Each failure returns nullopt and leaves a reason in the error string.
 */
#include "engine/text/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>
#include <system_error>

namespace engine {
namespace {

// Simplified Chinese: the game's Chinese texts.
constexpr const char* ChineseLanguage = "zh-cn";

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* Fc(const char* s) {
    return reinterpret_cast<const FcChar8*>(s);
}

bool CoversChinese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    // The language set still belongs to the pattern, so it is not destroyed here.
    if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) return false;
    // Only a different language fails; Chinese listed for another territory is accepted.
    return FcLangSetHasLang(langs, Fc(ChineseLanguage)) != FcLangDifferentLang;
}

std::optional<FontLocation> ExplicitFont(const std::filesystem::path& file, const char* origin,
                                         std::string& error) {
    // With an error code, a failed file check returns false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = std::string("font file not found: ") + file.string() + " (" + origin + ")";
        return std::nullopt;
    }
    return FontLocation{file, 0, {}};
}

}  // namespace

std::optional<FontLocation> FindCjkFont(std::string& error) {
    // A private configuration: nothing of fontconfig's global state stays behind.
    ConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) {
        error = "fontconfig could not load its configuration";
        return std::nullopt;
    }
    PatternPtr pattern(FcPatternCreate());
    // The family is a preference, not a condition: another font may win and is used if it covers
    // Chinese.
    FcPatternAddString(pattern.get(), FC_FAMILY, Fc(PreferredCjkFamily));
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, Fc(ChineseLanguage));
    FcPatternAddLangSet(pattern.get(), FC_LANG, langs);
    // The pattern has its own copy of the set, so this one must be freed.
    FcLangSetDestroy(langs);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions to have been made, the configuration's rules first
    // and then the defaults.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config.get(), pattern.get(), &result));
    if (!match || result != FcResultMatch) {
        error = "fontconfig found no font";
        return std::nullopt;
    }
    // The match is only the nearest font; it may well lack Chinese.
    if (!CoversChinese(match.get())) {
        error = "no installed font covers Chinese (install fonts-wqy-microhei)";
        return std::nullopt;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) {
        error = "fontconfig gave a font without a file";
        return std::nullopt;
    }
    FontLocation location;
    // The string belongs to the match and goes away with it, so the location takes a copy.
    location.file = reinterpret_cast<const char*>(file);
    int index = 0;
    // Without an index in the match, the face stays 0.
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) location.faceIndex = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch && family)
        location.family = reinterpret_cast<const char*>(family);
    return location;
}

std::optional<FontLocation> ResolveFont(const std::filesystem::path& explicitFile, std::string& error) {
    if (!explicitFile.empty()) return ExplicitFont(explicitFile, "font setting", error);
    // A variable set to an empty string counts as unset and leads to the search.
    if (const char* env = std::getenv(FontEnvironmentVariable); env && *env)
        return ExplicitFont(env, FontEnvironmentVariable, error);
    return FindCjkFont(error);
}

}  // namespace engine
