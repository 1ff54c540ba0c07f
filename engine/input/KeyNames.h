#pragma once
// Key names as scripts and components write them: "LeftShift", "W", "F12",
// "Space", "UpArrow". A name is the key's label without spaces, matched
// without regard to case ("left shift" and "LEFTSHIFT" work too), plus a few
// aliases ("Enter", "Esc", "LeftControl", the "...Arrow" names).
#include <string>
#include <string_view>

#include <SDL2/SDL_keyboard.h>

namespace engine {

// SDL_SCANCODE_UNKNOWN for a name that is no key.
SDL_Scancode ScancodeFromName(std::string_view name);
// The canonical name of a key ("LeftShift"); empty for an unknown key.
std::string KeyName(SDL_Scancode scancode);
// The key the current layout puts on this physical key; a US layout when the
// keyboard is not set up (headless runs without video).
SDL_Keycode KeycodeForScancode(SDL_Scancode scancode);

}  // namespace engine
