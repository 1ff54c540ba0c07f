#pragma once
// Which font file the game's text uses. The game shows Chinese and English, so
// the default is an installed font that covers Chinese, found through
// fontconfig; an explicit file (the --font flag, else the SW_FONT variable)
// replaces the search. An explicit file that is missing is an error, not a
// reason to fall back: the user asked for that font.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct FontLocation {
    std::filesystem::path file;
    int faceIndex = 0;   // face within a collection (.ttc)
    std::string family;  // empty for an explicit file
};

inline constexpr const char* PreferredCjkFamily = "WenQuanYi Micro Hei";
inline constexpr const char* FontEnvironmentVariable = "SW_FONT";

// The installed font that covers Chinese, preferring PreferredCjkFamily.
// nullopt (with the reason in `error`) when fontconfig knows none.
std::optional<FontLocation> FindCjkFont(std::string& error);

// explicitFile when given, else $SW_FONT when set, else FindCjkFont. Checks
// that an explicit file exists and is a regular file.
std::optional<FontLocation> ResolveFont(const std::filesystem::path& explicitFile, std::string& error);

}  // namespace engine
