/*
 * Turns the JSON text of a native ad message into plain records. ParseNativeAdData checks the
 * outer object and walks its members, the Read overloads copy single values by the type of the
 * target field, and Object finds the nested records. Each helper returns false on bad data, and
 * one false anywhere drops the whole message, so a caller never gets a half-filled record.
 */
#include "channel/NativeAdData.h"

#include <nlohmann/json.hpp>

#include "channel/JsonValues.h"
#include "engine/core/JsonRead.h"

namespace {

using Json = nlohmann::json;

// Each Read leaves `out` as it is for a missing or null member and is false for a member of the
// wrong kind or, for numbers, out of range.
bool Read(const Json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// Here 3.0, "3" and 2147483648 are all refused, and `out` keeps its old value.
bool Read(const Json& j, const char* key, int32_t& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    std::optional<int32_t> value = JsonInt32(*it);
    if (!value) return false;
    out = *value;
    return true;
}

bool Read(const Json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    // Only true and false count; 0, 1 and "true" are refused.
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

bool Read(const Json& j, const char* key, std::vector<std::string>& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    // The array replaces the old content. A text followed by a number fails with `out` partly
    // filled, which does no harm as the caller then discards the record.
    out.clear();
    for (const auto& item : *it) {
        if (!item.is_string()) return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

// A member that must be an object when present; `member` stays null when it is missing or null.
bool Object(const Json& j, const char* key, const Json*& member) {
    // ParseNativeAdData uses one pointer for both config and icon. Without this reset, a missing
    // icon would be read from the config object.
    member = nullptr;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_object()) return false;
    // Points into the parsed document, so it is valid only as long as that document lives.
    member = &*it;
    return true;
}

bool ReadItem(const Json& j, QVRNaviteAdItem& item) {
    // The object test is needed because find on any other kind reports every key as missing: an
    // item such as 5 would pass as an ad full of defaults. The chain stops at the first bad
    // member.
    return j.is_object() && Read(j, "adId", item.adId) && Read(j, "title", item.title) &&
           Read(j, "desc", item.desc) && Read(j, "source", item.source) && Read(j, "icon", item.icon) &&
           Read(j, "imgUrlList", item.imgUrlList) && Read(j, "videoUrlList", item.videoUrlList) &&
           Read(j, "videoRatio", item.videoRatio) && Read(j, "logoUrl", item.logoUrl) &&
           Read(j, "clickBtnTxt", item.clickBtnTxt) && Read(j, "creativeType", item.creativeType) &&
           Read(j, "interactionType", item.interactionType);
}

// Needs no object test of its own, since Object has already made it.
bool ReadConfig(const Json& j, QVRADConfig& c) {
    return Read(j, "closeBgBtn", c.closeBgBtn) && Read(j, "isTest", c.isTest) &&
           Read(j, "isTextBtn", c.isTextBtn) && Read(j, "closeBtnWidth", c.closeBtnWidth) &&
           Read(j, "closeBtnHeight", c.closeBtnHeight) && Read(j, "closePosX", c.closePosX) &&
           Read(j, "closePosY", c.closePosY);
}

bool ReadIcon(const Json& j, QVRIconAd& i) {
    // horizontal and vertical must be texts while the two _num members must be integers; mixing
    // them up refuses the message.
    return Read(j, "type", i.type) && Read(j, "horizontal", i.horizontal) &&
           Read(j, "vertical", i.vertical) && Read(j, "horizontal_num", i.horizontal_num) &&
           Read(j, "vertical_num", i.vertical_num);
}

}  // namespace

// For example, {"code":3} gives code 3, no ads and default config and icon, while {"code":"3"}
// gives nullopt.
std::optional<QVRNaviteAdData> ParseNativeAdData(std::string_view text) {
    std::string error;
    std::optional<Json> parsed = engine::ReadJson(text, error);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const Json& j = *parsed;
    QVRNaviteAdData data;
    if (auto it = j.find("adList"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) return std::nullopt;
        for (const auto& item : *it) {
            // The new item is added first and filled in place; a single bad ad rejects the list
            // along with everything else.
            if (!ReadItem(item, data.adList.emplace_back())) return std::nullopt;
        }
    }
    if (!Read(j, "code", data.code)) return std::nullopt;
    const Json* member = nullptr;
    // `member` is still null when config is absent, and the defaults then stay.
    if (!Object(j, "config", member) || (member && !ReadConfig(*member, data.config))) return std::nullopt;
    if (!Object(j, "icon", member) || (member && !ReadIcon(*member, data.icon))) return std::nullopt;
    return data;
}
