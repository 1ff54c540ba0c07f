#include "channel/ADCanvasIconInfo.h"

#include "channel/AdCardButtons.h"
#include "engine/core/ComponentRegistry.h"

namespace {

std::vector<engine::FieldInfo> Fields() {
    auto fields = ElementFields<ADCanvasIconInfo>("Icon_");
    fields.push_back(engine::Field("Icon_NativeGroup", &ADCanvasIconInfo::Icon_NativeGroup));
    fields.push_back(engine::Field("Icon_miniAD", &ADCanvasIconInfo::Icon_miniAD));
    fields.push_back(engine::Field("Icon_miniAdImage", &ADCanvasIconInfo::Icon_miniAdImage));
    fields.push_back(engine::Field("Icon_miniAdCloseBtn", &ADCanvasIconInfo::Icon_miniAdCloseBtn));
    fields.push_back(engine::Field("Icon_miniAdCloseIcon", &ADCanvasIconInfo::Icon_miniAdCloseIcon));
    return fields;
}

const engine::ComponentRegistration<ADCanvasIconInfo> registration("ADCanvasIconInfo", Fields());

}  // namespace

ADCanvasIconInfo::ADCanvasIconInfo()
    : elements(core.elements),
      core({"icon_reportAdShow", "icon_reportAdClick", "icon_startDownload", "icon_reportAdclose"}, *this) {}

void ADCanvasIconInfo::OnCreate() {
    ShowNode(Icon_NativeGroup, false);
    infoNative();
    OnCardButton(NodeOf(elements.AdImage), *this, [this] { clickNativeBtn(); });
    OnCardButton(NodeOf(elements.AdSmallImage), *this, [this] { clickNativeBtn(); });
    OnCardButton(NodeOf(elements.Advideo), *this, [this] { clickNativeBtn(); });
    OnCardButton(elements.AdThreeGroup, *this, [this] { clickNativeBtn(); });
    OnCardButton(NodeOf(Icon_miniAdImage), *this, [this] { clickNativeBtn(); });
    OnCardButton(elements.AdCloseBtn, *this, [this] { clickNativeCloseBg(); });
    OnCardButton(Icon_miniAdCloseBtn, *this, [this] { clickNativeCloseBg(); });
    OnCardButton(elements.AdCloseIcon, *this, [this] { onNativeClose(); });
    OnCardButton(Icon_miniAdCloseIcon, *this, [this] { onNativeClose(); });
    OnCardButton(elements.AdTextGroup, *this, [this] { clickNativeTextGroup(); });
}

void ADCanvasIconInfo::infoNative() {
    core.Reset();
    ShowNode(Icon_miniAD, false);
    ClearPicture(Icon_miniAdImage);
}

void ADCanvasIconInfo::showNativeAD(const QVRNaviteAdData& adInfo) {
    // Hidden before the checks: a refused ad must not leave the last one up to be
    // tapped, and only one of the card and the mini picture shows.
    ShowNode(Icon_NativeGroup, false);
    ShowNode(elements.NativeAd, false);
    ShowNode(Icon_miniAD, false);
    ClearPicture(Icon_miniAdImage);
    const QVRNaviteAdItem* item = core.Begin(adInfo);
    if (!item) return;
    positionAssay(elements.NativeAd.Get(), adInfo.icon);
    positionAssay(Icon_miniAD.Get(), adInfo.icon);
    if (adInfo.icon.type == 2) {
        PlaceCloseButton(Icon_miniAdCloseBtn.Get(), adInfo.config);
        const std::string url = !item->icon.empty()
                                    ? item->icon
                                    : (item->imgUrlList.empty() ? std::string() : item->imgUrlList.front());
        if (!url.empty()) core.LoadPicture(Icon_miniAdImage, url);
        ShowNode(Icon_miniAD, true);
    } else {
        PlaceCloseButton(elements.AdCloseBtn.Get(), adInfo.config);
        if (!core.ShowLayout(*item)) return;
        ShowNode(elements.NativeAd, true);
    }
    ShowNode(Icon_NativeGroup, true);
    core.Shown(*item);
}

void ADCanvasIconInfo::onCallNativeClose() {
    ShowNode(Icon_NativeGroup, false);
    infoNative();
}

// Close from the card's own icons: unlike onCallNativeClose it ends in core.CloseReport, and
// clears the mini form itself instead of going through infoNative.
void ADCanvasIconInfo::onNativeClose() {
    ShowNode(Icon_NativeGroup, false);
    ShowNode(Icon_miniAD, false);
    ClearPicture(Icon_miniAdImage);
    core.CloseReport();
}

void ADCanvasIconInfo::setIconShow(bool show) {
    ShowNode(Icon_NativeGroup, show);
}
