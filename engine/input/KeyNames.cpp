/*
 * Translates between written key names and SDL key codes. SDL's own labels and the caller's text
 * pass through the same normalising step, and a table built once, on first use, serves the
 * lookups. The opposite direction reads SDL's label directly, and a fallback supplies keycodes
 * where SDL has none.
 */
#include "engine/input/KeyNames.h"

#include <cctype>
#include <unordered_map>

namespace engine {
namespace {

std::string Normalized(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        // Underscores go as well as spaces, so "Left_Shift" also becomes "leftshift".
        if (c == ' ' || c == '_') continue;
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

struct Alias {
    const char* name;
    SDL_Scancode scancode;
};

// These names enter the table as they stand, so they must already be normalised: "Esc" would never
// match.
constexpr Alias Aliases[] = {
    {"uparrow", SDL_SCANCODE_UP},        {"downarrow", SDL_SCANCODE_DOWN},
    {"leftarrow", SDL_SCANCODE_LEFT},    {"rightarrow", SDL_SCANCODE_RIGHT},
    {"enter", SDL_SCANCODE_RETURN},      {"esc", SDL_SCANCODE_ESCAPE},
    {"leftcontrol", SDL_SCANCODE_LCTRL}, {"rightcontrol", SDL_SCANCODE_RCTRL},
    {"leftcommand", SDL_SCANCODE_LGUI},  {"rightcommand", SDL_SCANCODE_RGUI},
};

const std::unordered_map<std::string, SDL_Scancode>& NameTable() {
    static const std::unordered_map<std::string, SDL_Scancode> table = [] {
        std::unordered_map<std::string, SDL_Scancode> t;
        for (int i = SDL_SCANCODE_UNKNOWN + 1; i < SDL_NUM_SCANCODES; ++i) {
            const auto sc = static_cast<SDL_Scancode>(i);
            std::string key = Normalized(SDL_GetScancodeName(sc));
            // SDL gives an empty string for a scancode without a name. emplace keeps an existing
            // entry, so of two scancodes with one label the lower wins, and no alias displaces a
            // label.
            if (!key.empty()) t.emplace(std::move(key), sc);
        }
        for (const Alias& a : Aliases)
            t.emplace(a.name, a.scancode);
        return t;
    }();
    return table;
}

}  // namespace

SDL_Scancode ScancodeFromName(std::string_view name) {
    const auto& table = NameTable();
    auto it = table.find(Normalized(name));
    return it == table.end() ? SDL_SCANCODE_UNKNOWN : it->second;
}

std::string KeyName(SDL_Scancode scancode) {
    std::string out;
    for (const char* c = SDL_GetScancodeName(scancode); *c; ++c) {
        if (*c != ' ') out.push_back(*c);
    }
    return out;
}

SDL_Keycode KeycodeForScancode(SDL_Scancode scancode) {
    SDL_Keycode key = SDL_GetKeyFromScancode(scancode);
    if (key != SDLK_UNKNOWN) return key;
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'a' + (scancode - SDL_SCANCODE_A);
    // SDL numbers the digit row 1 to 9 and then 0, so 0 needs its own case below; SDL_SCANCODE_3
    // gives '1' + 2, which is '3'.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    switch (scancode) {
        case SDL_SCANCODE_0:
            return SDLK_0;
        case SDL_SCANCODE_RETURN:
            return SDLK_RETURN;
        case SDL_SCANCODE_ESCAPE:
            return SDLK_ESCAPE;
        case SDL_SCANCODE_BACKSPACE:
            return SDLK_BACKSPACE;
        case SDL_SCANCODE_TAB:
            return SDLK_TAB;
        case SDL_SCANCODE_SPACE:
            return SDLK_SPACE;
        default:
            return SDL_SCANCODE_TO_KEYCODE(scancode);
    }
}

}  // namespace engine
