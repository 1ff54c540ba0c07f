#pragma once
// The small native ad card at a screen edge, placed by the record's icon
// settings; in mini mode it shows a single picture with its own close button.
#include <string>

#include "channel/AdCardCore.h"
#include "channel/AdCardTargets.h"

class ADCanvasIconInfo : public NativeIconAdCard {
public:
    ADCanvasIconInfo();

    // The template's elements (the settings fields, each prefixed "Icon_").
    AdCardElements& elements;
    engine::Handle<engine::Node> Icon_NativeGroup;
    engine::Handle<engine::Node> Icon_miniAD;
    engine::Handle<engine::ui::Image> Icon_miniAdImage;
    engine::Handle<engine::Node> Icon_miniAdCloseBtn;
    engine::Handle<engine::Node> Icon_miniAdCloseIcon;

    void OnCreate() override;

    void showNativeAD(const QVRNaviteAdData& adInfo) override;
    void onCallNativeClose() override;
    void setIconShow(bool show) override;
    void clickNativeBtn() { core.Click(); }
    void onNativeDownload() { core.Download(); }
    void onNativeClose();
    void clickNativeCloseBg() { core.CloseBg(); }
    void clickNativeTextGroup() { core.TextGroup(); }

    const std::string& adId() const { return core.AdId(); }

private:
    void infoNative();

    AdCardCore core;
};
