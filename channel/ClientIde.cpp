/*
 * Maps an audio command code to its name by using the code as an index into a fixed table.
 */
#include "channel/ClientIde.h"

#include <array>
#include <stdexcept>

std::string ClientIde::AudioCommandName(int32_t code) {
    static constexpr std::array<const char*, 9> names = {"",          "PlayMusic",  "PlaySound",
                                                         "OpenMusic", "OpenSound",  "StopMusic",
                                                         "StopSound", "PauseMusic", "PauseSound"};
    // Checked first because indexing the array does no range check: 8 gives "PauseSound", 9
    // throws.
    if (code < 0 || code >= static_cast<int32_t>(names.size())) {
        throw std::out_of_range("audio command code " + std::to_string(code));
    }
    return names[code];
}
