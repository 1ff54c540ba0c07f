// The stored player record: any stored text gives a record or nothing, and a
// record, once written, must read back; otherwise the next start replaces it
// with the defaults and the player's progress is gone.
#include <string>

#include "player_data/PlayerData.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/Harnesses.h"

int FuzzPlayerData(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    auto record = PlayerDataFromJson(fuzz::Text(data, size));
    if (!record) return 0;
    const std::string written = PlayerDataToJson(*record);
    auto again = PlayerDataFromJson(written);
    if (!again) fuzz::Fail("a written record that does not read back: " + written);
    if (PlayerDataToJson(*again) != written) fuzz::Fail("a record that changes on its way through the store");
    return 0;
}
