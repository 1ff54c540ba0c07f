#pragma once
// What both native ad cards do alike: reset, fill the texts and the layout of
// the creative type, download pictures in the background, keep the ad id and
// send the reports under the card's own command names.
#include <cstdint>
#include <string>

#include "channel/AdCardElements.h"
#include "channel/NativeAdData.h"
#include "engine/core/Object.h"

struct AdCardReports {
    const char* show;
    const char* click;
    const char* download;
    const char* close;
};

class AdCardCore {
public:
    AdCardCore(AdCardReports reports, const engine::Object& owner) : reports(reports), owner(&owner) {}

    AdCardElements elements;

    // infoNative: hides every layout, clears the flags, texts and pictures and
    // drops the downloads still running for the previous ad.
    void Reset();
    // Steps shared up to the layout: reset, logs, code check, texts, flags.
    // The item to show, or null when nothing may be shown.
    const QVRNaviteAdItem* Begin(const QVRNaviteAdData& adInfo);
    // Shows the layout of the item's creative type and starts its downloads;
    // false when the layout lacks its picture and the card must stay hidden.
    bool ShowLayout(const QVRNaviteAdItem& item);
    // Keeps the ad id and sends the show report.
    void Shown(const QVRNaviteAdItem& item);

    // Starts a download into `target`; its result is dropped once the card is reset.
    void LoadPicture(const engine::Handle<engine::ui::Image>& target, const std::string& url);

    void Click();
    void Download();
    void CloseReport();
    void CloseBg();
    void TextGroup();

    const std::string& AdId() const { return adId; }

private:
    AdCardReports reports;
    const engine::Object* owner;
    bool AdTextGroupBtn = false;
    bool AdCloseIconBtn = false;
    std::string adId;
    uint64_t generation = 0;
};

void ClearPicture(const engine::Handle<engine::ui::Image>& image);
void SetCardText(const engine::Handle<engine::ui::Text>& text, const std::string& value);
