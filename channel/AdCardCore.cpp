#include "channel/AdCardCore.h"

#include <nlohmann/json.hpp>

#include "channel/ClientIdeSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NodeAccess.h"
#include "engine/image/Sprite.h"
#include "engine/net/ImageDownload.h"

namespace {

// Used twice by Begin: inside the full record log and again on its own once an item has been
// chosen.
nlohmann::json ConfigJson(const QVRADConfig& c) {
    return {{"closeBgBtn", c.closeBgBtn},
            {"isTest", c.isTest},
            {"isTextBtn", c.isTextBtn},
            {"closeBtnWidth", c.closeBtnWidth},
            {"closeBtnHeight", c.closeBtnHeight},
            {"closePosX", c.closePosX},
            {"closePosY", c.closePosY}};
}

// Serves the log only; the card itself is filled from the record, not from this JSON.
nlohmann::json RecordJson(const QVRNaviteAdData& d) {
    nlohmann::json list = nlohmann::json::array();
    for (const QVRNaviteAdItem& i : d.adList) {
        list.push_back({{"adId", i.adId},
                        {"title", i.title},
                        {"desc", i.desc},
                        {"source", i.source},
                        {"icon", i.icon},
                        {"imgUrlList", i.imgUrlList},
                        {"videoUrlList", i.videoUrlList},
                        {"videoRatio", i.videoRatio},
                        {"logoUrl", i.logoUrl},
                        {"clickBtnTxt", i.clickBtnTxt},
                        {"creativeType", i.creativeType},
                        {"interactionType", i.interactionType}});
    }
    return {{"adList", list},
            {"code", d.code},
            {"config", ConfigJson(d.config)},
            {"icon",
             {{"type", d.icon.type},
              {"horizontal", d.icon.horizontal},
              {"vertical", d.icon.vertical},
              {"horizontal_num", d.icon.horizontal_num},
              {"vertical_num", d.icon.vertical_num}}}};
}

// The ids travel back to the native layer as they came; invalid UTF-8 must not stop the log.
std::string Dump(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// Drops the sprite and disables the image; LoadPicture enables it again once a new sprite is in
// place.
void ClearPicture(const engine::Handle<engine::ui::Image>& image) {
    if (engine::ui::Image* i = image.Get()) {
        i->sprite.reset();
        // An empty picture draws nothing, not a plain box of its colour.
        i->SetEnabled(false);
    }
}

void SetCardText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

void AdCardCore::Reset() {
    ++generation;
    ShowNode(elements.AdImageGroup, false);
    ShowNode(elements.AdSmallGroup, false);
    ShowNode(elements.AdThreeGroup, false);
    ShowNode(elements.AdVideoGroup, false);
    AdTextGroupBtn = false;
    AdCloseIconBtn = false;
    SetCardText(elements.AdSourceText, "");
    SetCardText(elements.AdTitle, "");
    ClearPicture(elements.Advideo);
    ClearPicture(elements.AdImage);
    ClearPicture(elements.AdSmallImage);
    if (engine::Node* group = elements.AdThreeGroup.Get()) {
        ClearPicture(engine::Handle<engine::ui::Image>(engine::FindComponent<engine::ui::Image>(*group)));
    }
    for (const auto& image : elements.AdThreeImages)
        ClearPicture(image);
}

const QVRNaviteAdItem* AdCardCore::Begin(const QVRNaviteAdData& adInfo) {
    // Comes before the code check, so a failed record also blanks the previous ad.
    Reset();
    engine::Log::Info(Dump(RecordJson(adInfo)) + "=================>>>>>>>>>>>");
    // Any code other than 200 ends here, with the card already reset and no item to show.
    if (adInfo.code != 200) return nullptr;
    if (adInfo.adList.empty()) {
        // Nothing to show; the first item would not exist.
        engine::Log::Warning("A native ad record without ads");
        return nullptr;
    }
    const QVRNaviteAdItem& item = adInfo.adList.front();
    SetCardText(elements.AdSourceText, item.source);
    SetCardText(elements.AdTitle, item.title);
    engine::Log::Info(Dump(ConfigJson(adInfo.config)) + "============>希纳是");
    AdTextGroupBtn = adInfo.config.isTextBtn;
    AdCloseIconBtn = adInfo.config.closeBgBtn;
    // Points into adInfo.adList, so the caller may use it only while that record lives and its
    // list is unchanged.
    return &item;
}

bool AdCardCore::ShowLayout(const QVRNaviteAdItem& item) {
    const std::string first = item.imgUrlList.empty() ? std::string() : item.imgUrlList.front();
    switch (LayoutOf(item.creativeType)) {
        case AdLayout::BigPicture:
            if (first.empty()) return false;
            ShowNode(elements.AdImageGroup, true);
            LoadPicture(elements.AdImage, first);
            return true;
        case AdLayout::Video:
            if (first.empty()) return false;
            ShowNode(elements.AdVideoGroup, true);
            LoadPicture(elements.Advideo, first);
            return true;
        case AdLayout::SmallPicture:
            ShowNode(elements.AdSmallGroup, true);
            if (!first.empty()) LoadPicture(elements.AdSmallImage, first);
            return true;
        case AdLayout::ThreePictures: {
            if (item.imgUrlList.empty()) return false;
            ShowNode(elements.AdThreeGroup, true);
            if (engine::Node* group = elements.AdThreeGroup.Get()) {
                LoadPicture(
                    engine::Handle<engine::ui::Image>(engine::FindComponent<engine::ui::Image>(*group)),
                    first);
            }
            const size_t count = std::min(item.imgUrlList.size(), elements.AdThreeImages.size());
            for (size_t i = 0; i < count; ++i)
                LoadPicture(elements.AdThreeImages[i], item.imgUrlList[i]);
            return true;
        }
        case AdLayout::TextOnly:
            return true;
    }
    return true;
}

// Call it once ShowLayout has returned true. The id is stored before the report, and from then on
// Click and Download have an id to send.
void AdCardCore::Shown(const QVRNaviteAdItem& item) {
    adId = item.adId;
    ClientIdeSystem::Control(std::string(reports.show), adId);
}

// Runs after ShowLayout has opened the group, so the card can be visible while its picture is
// still missing. A failed download, or no HTTP client, leaves the image disabled and does not take
// the card down.
void AdCardCore::LoadPicture(const engine::Handle<engine::ui::Image>& target, const std::string& url) {
    if (!target) return;
    engine::Log::Info("开始加载图片" + url);
    engine::Engine* e = engine::Engine::CurrentOrNull();
    engine::HttpClient* http = e ? e->Find<engine::HttpClient>() : nullptr;
    if (!http) {
        engine::Log::Warning("No HTTP client: the picture stays empty");
        return;
    }
    // Copied into the callback, to be compared with the live counter when the result arrives.
    const uint64_t asked = generation;
    engine::DownloadImage(*http, url, owner, [this, target, asked](engine::ImageResult result) {
        engine::Log::Info("请求完毕true");
        if (!result) {
            engine::Log::Info(result.error + "-----------------");
            return;
        }
        // A picture of an earlier ad must not land on the one now shown.
        if (asked != generation) return;
        // Resolved again here, since the image may have been destroyed while the download ran.
        engine::ui::Image* image = target.Get();
        if (!image) return;
        image->sprite = engine::MakeSprite(result.image, {0.0f, 0.0f});
        // Undoes the disabling by ClearPicture, and only after the sprite is set, so no plain box
        // appears.
        image->SetEnabled(true);
        engine::Log::Info("图片加载完成");
    });
    engine::Log::Info("请求中");
}

// Also the target of CloseBg and TextGroup, so a tap passed on from there sends the same click
// report.
void AdCardCore::Click() {
    engine::Log::Info("点击广告");
    if (!adId.empty()) ClientIdeSystem::Control(std::string(reports.click), adId);
}

void AdCardCore::Download() {
    engine::Log::Info("点击下载按钮");
    if (!adId.empty()) ClientIdeSystem::Control(std::string(reports.download), adId);
}

// Reset hides the layouts and turns off both flags first; the id survives it and goes out with the
// report. Unlike Click and Download, the close report is sent even when the id is empty.
void AdCardCore::CloseReport() {
    engine::Log::Info("关闭广告");
    Reset();
    ClientIdeSystem::Control(std::string(reports.close), adId);
}

// A tap on the close background counts as an ad click when the record's closeBgBtn is set;
// otherwise it is only logged.
void AdCardCore::CloseBg() {
    engine::Log::Info("点击关闭");
    if (AdCloseIconBtn) Click();
}

// Works like CloseBg, but is governed by the record's isTextBtn.
void AdCardCore::TextGroup() {
    engine::Log::Info("点击文字");
    if (AdTextGroupBtn) Click();
}
