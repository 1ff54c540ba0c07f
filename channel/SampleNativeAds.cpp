/*
 * Builds sample ad answers as JSON: a status code, a list holding one ad, its close-button
 * settings and its icon placement. The variant number picks the layout and may be any int, as both
 * functions wrap it. Picture names are appended directly to the base URL, so that must end with a
 * slash.
 */
#include "channel/SampleNativeAds.h"

#include "channel/AdShow.h"

namespace {

using Json = nlohmann::json;

Json Item(const std::string& id, int creativeType, Json pictures, const std::string& icon) {
    // nlohmann::json turns a braced list of pairs that each start with a string into an object.
    // The empty lists need Json::array(), because a plain {} would become null.
    return {{"adId", id},
            {"title", AdShow::AdFanYi("剑齿荒野：新的猎场已开放", "Sabrewild: a new hunting ground is open")},
            {"desc", AdShow::AdFanYi("示例广告", "A sample ad")},
            {"source", AdShow::AdFanYi("桌面示例", "Desktop sample")},
            {"icon", icon},
            {"imgUrlList", std::move(pictures)},
            {"videoUrlList", Json::array()},
            {"videoRatio", Json::array()},
            {"logoUrl", ""},
            {"clickBtnTxt", AdShow::AdFanYi("查看", "View")},
            {"creativeType", creativeType},
            {"interactionType", 1}};
}

// Test ads show their close area tinted; the samples mark only the text-only ad so.
Json Config(int width, int height, bool isTest) {
    return {{"closeBgBtn", true},       {"isTest", isTest}, {"isTextBtn", true}, {"closeBtnWidth", width},
            {"closeBtnHeight", height}, {"closePosX", 0},   {"closePosY", 0}};
}

}  // namespace

Json SampleNativeAd(int variant, const std::string& base) {
    struct Layout {
        int creativeType;
        Json pictures;
    };
    // The constant fixes the table's size: more rows than it allows do not compile, while fewer
    // would leave rows with type 0 and null pictures.
    const Layout layouts[SampleNativeAdVariants] = {
        {2, Json::array({base + "Big.png"})},
        {7, Json::array({base + "Small.png"})},
        {8, Json::array({base + "Three1.png", base + "Three2.png", base + "Three3.png"})},
        {6, Json::array({base + "Big.png"})},
        {5, Json::array()},
    };
    // % keeps the sign of its left side, so the sum and second % bring negatives into range: -1
    // gives -1, then 4, and stays 4; 7 gives 2.
    const int v = ((variant % SampleNativeAdVariants) + SampleNativeAdVariants) % SampleNativeAdVariants;
    const Layout& l = layouts[v];
    // Ids count from 1, so variant 0 is "desktop-native-1". Only the layout of type 5, which has
    // no pictures, sets isTest.
    return {
        {"code", 200},
        {"adList",
         Json::array({Item("desktop-native-" + std::to_string(v + 1), l.creativeType, l.pictures, "")})},
        {"config", Config(60, 60, l.creativeType == 5)},
        {"icon",
         {{"type", 0}, {"horizontal", ""}, {"vertical", ""}, {"horizontal_num", 0}, {"vertical_num", 0}}}};
}

Json SampleIconAd(int variant, const std::string& base) {
    // Even variants give the mini icon and odd ones the card; negative odd numbers work too, since
    // their remainder is -1 and not 0.
    const bool mini = variant % SampleIconAdVariants == 0;
    // Both kinds carry the big picture, but only the mini one has an icon URL.
    Json item = Item(mini ? "desktop-icon-mini" : "desktop-icon-card", 2, Json::array({base + "Big.png"}),
                     mini ? base + "Icon.png" : "");
    Json icon = mini ? Json{{"type", 2},
                            {"horizontal", "right"},
                            {"vertical", "top"},
                            {"horizontal_num", 40},
                            {"vertical_num", 120}}
                     : Json{{"type", 1},
                            {"horizontal", "left"},
                            {"vertical", "bottom"},
                            {"horizontal_num", 40},
                            {"vertical_num", 140}};
    return {
        {"code", 200}, {"adList", Json::array({item})}, {"config", Config(40, 40, false)}, {"icon", icon}};
}
