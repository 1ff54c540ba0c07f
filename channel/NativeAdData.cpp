#include "channel/NativeAdData.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Each Read throws std::invalid_argument on a member of the wrong kind.
void Read(const Json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_string()) throw std::invalid_argument(key);
    out = it->get<std::string>();
}

void Read(const Json& j, const char* key, int32_t& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_number_integer()) throw std::invalid_argument(key);
    out = it->get<int32_t>();
}

void Read(const Json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_boolean()) throw std::invalid_argument(key);
    out = it->get<bool>();
}

void Read(const Json& j, const char* key, std::vector<std::string>& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) throw std::invalid_argument(key);
    out.clear();
    for (const auto& item : *it) {
        if (!item.is_string()) throw std::invalid_argument(key);
        out.push_back(item.get<std::string>());
    }
}

const Json* Object(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return nullptr;
    if (!it->is_object()) throw std::invalid_argument(key);
    return &*it;
}

QVRNaviteAdItem ReadItem(const Json& j) {
    if (!j.is_object()) throw std::invalid_argument("adList");
    QVRNaviteAdItem item;
    Read(j, "adId", item.adId);
    Read(j, "title", item.title);
    Read(j, "desc", item.desc);
    Read(j, "source", item.source);
    Read(j, "icon", item.icon);
    Read(j, "imgUrlList", item.imgUrlList);
    Read(j, "videoUrlList", item.videoUrlList);
    Read(j, "videoRatio", item.videoRatio);
    Read(j, "logoUrl", item.logoUrl);
    Read(j, "clickBtnTxt", item.clickBtnTxt);
    Read(j, "creativeType", item.creativeType);
    Read(j, "interactionType", item.interactionType);
    return item;
}

}  // namespace

std::optional<QVRNaviteAdData> ParseNativeAdData(std::string_view text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    try {
        QVRNaviteAdData data;
        if (auto it = j.find("adList"); it != j.end() && !it->is_null()) {
            if (!it->is_array()) return std::nullopt;
            for (const auto& item : *it)
                data.adList.push_back(ReadItem(item));
        }
        Read(j, "code", data.code);
        if (const Json* c = Object(j, "config")) {
            Read(*c, "closeBgBtn", data.config.closeBgBtn);
            Read(*c, "isTest", data.config.isTest);
            Read(*c, "isTextBtn", data.config.isTextBtn);
            Read(*c, "closeBtnWidth", data.config.closeBtnWidth);
            Read(*c, "closeBtnHeight", data.config.closeBtnHeight);
            Read(*c, "closePosX", data.config.closePosX);
            Read(*c, "closePosY", data.config.closePosY);
        }
        if (const Json* i = Object(j, "icon")) {
            Read(*i, "type", data.icon.type);
            Read(*i, "horizontal", data.icon.horizontal);
            Read(*i, "vertical", data.icon.vertical);
            Read(*i, "horizontal_num", data.icon.horizontal_num);
            Read(*i, "vertical_num", data.icon.vertical_num);
        }
        return data;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
