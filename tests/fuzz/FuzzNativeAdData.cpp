// Native ad records: any text gives a record or nothing. A whole number that
// does not fit the member it is meant for is a wrong value, never a wrapped one.
#include <cstdint>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "channel/NativeAdData.h"
#include "engine/core/JsonRead.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/Harnesses.h"

namespace {

bool FitsInt32(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= INT32_MAX;
    return v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
}

void CheckWholeNumbers(const nlohmann::json& object, std::initializer_list<const char*> keys) {
    if (!object.is_object()) return;
    for (const char* key : keys) {
        auto it = object.find(key);
        if (it != object.end() && it->is_number_integer() && !FitsInt32(*it))
            fuzz::Fail(std::string("\"") + key + "\":" + it->dump() + " was accepted");
    }
}

}  // namespace

int FuzzNativeAdData(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    if (!ParseNativeAdData(text)) return 0;
    std::string error;
    auto json = engine::ReadJson(text, error);
    if (!json) return 0;  // deeper than the shared limit: the shared read's harness covers it
    if (!json->is_object()) fuzz::Fail("a record from a text that is no JSON object");
    CheckWholeNumbers(*json, {"code"});
    CheckWholeNumbers(json->value("config", nlohmann::json()),
                      {"closeBtnWidth", "closeBtnHeight", "closePosX", "closePosY"});
    CheckWholeNumbers(json->value("icon", nlohmann::json()), {"type", "horizontal_num", "vertical_num"});
    if (auto list = json->find("adList"); list != json->end() && list->is_array()) {
        for (const auto& item : *list)
            CheckWholeNumbers(item, {"creativeType", "interactionType"});
    }
    return 0;
}
