#pragma once
// The native ad records the native layer sends as JSON (keys as written).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct QVRNaviteAdItem {
    std::string adId, title, desc, source, icon;
    std::vector<std::string> imgUrlList, videoUrlList, videoRatio;
    std::string logoUrl, clickBtnTxt;
    int32_t creativeType = 0;
    int32_t interactionType = 0;
};

struct QVRADConfig {
    bool closeBgBtn = false, isTest = false, isTextBtn = false;
    int32_t closeBtnWidth = 0, closeBtnHeight = 0, closePosX = 0, closePosY = 0;
};

struct QVRIconAd {
    int32_t type = 0;
    std::string horizontal, vertical;
    int32_t horizontal_num = 0, vertical_num = 0;
};

struct QVRNaviteAdData {
    std::vector<QVRNaviteAdItem> adList;
    int32_t code = 0;
    QVRADConfig config;
    QVRIconAd icon;
};

// nullopt when the text is not a JSON object (or too deeply nested), or a member has the wrong
// kind or a number does not fit its 32-bit field;
// missing members keep their defaults.
std::optional<QVRNaviteAdData> ParseNativeAdData(std::string_view json);
