#pragma once
// The full native ad card: picture, title, source, action button and close
// button, filled from the native layer's record and reporting back to it.
#include <string>

#include "channel/AdCardCore.h"
#include "channel/AdCardTargets.h"

class ADCanvasInfo : public NativeAdCard {
public:
    ADCanvasInfo();

    // The template's elements (the names of the settings fields).
    AdCardElements& elements;
    engine::Handle<engine::Node> AdBtn;
    engine::Handle<engine::ui::Text> AdBtnText;
    // Optional: a separate download button of the template.
    engine::Handle<engine::Node> AdDownloadBtn;

    void OnCreate() override;
    void Start() override;

    void showNativeAD(const QVRNaviteAdData& adInfo) override;
    void onCallNativeClose() override;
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
