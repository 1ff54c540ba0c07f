#include "channel/ADCanvasInfo.h"

#include "channel/AdCardButtons.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/NodeAccess.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace {

std::vector<engine::FieldInfo> Fields() {
    auto fields = ElementFields<ADCanvasInfo>("");
    fields.push_back(engine::Field("AdBtn", &ADCanvasInfo::AdBtn));
    fields.push_back(engine::Field("AdBtnText", &ADCanvasInfo::AdBtnText));
    fields.push_back(engine::Field("AdDownloadBtn", &ADCanvasInfo::AdDownloadBtn));
    return fields;
}

const engine::ComponentRegistration<ADCanvasInfo> registration("ADCanvasInfo", Fields());

}  // namespace

ADCanvasInfo::ADCanvasInfo()
    : elements(core.elements),
      core({"reportAdShow", "reportAdClick", "startDownload", "reportAdclose"}, *this) {}

void ADCanvasInfo::OnCreate() {
    ShowNode(elements.NativeAd, false);
    infoNative();
    OnCardButton(AdBtn, *this, [this] { clickNativeBtn(); });
    OnCardButton(NodeOf(elements.AdImage), *this, [this] { clickNativeBtn(); });
    OnCardButton(NodeOf(elements.AdSmallImage), *this, [this] { clickNativeBtn(); });
    OnCardButton(NodeOf(elements.Advideo), *this, [this] { clickNativeBtn(); });
    OnCardButton(elements.AdThreeGroup, *this, [this] { clickNativeBtn(); });
    OnCardButton(AdDownloadBtn, *this, [this] { onNativeDownload(); });
    OnCardButton(elements.AdCloseBtn, *this, [this] { clickNativeCloseBg(); });
    OnCardButton(elements.AdCloseIcon, *this, [this] { onNativeClose(); });
    OnCardButton(elements.AdTextGroup, *this, [this] { clickNativeTextGroup(); });
}

void ADCanvasInfo::Start() {
    auto* scaler = GetComponent<engine::ui::CanvasScaler>();
    if (!scaler) return;
    const glm::ivec2 screen = engine::Screen::Size();
    if (screen.x > screen.y) {
        scaler->referenceResolution = {1024.0f, 576.0f};
        scaler->matchWidthOrHeight = 1.0f;
    } else {
        scaler->referenceResolution = {576.0f, 1024.0f};
        scaler->matchWidthOrHeight = 0.0f;
    }
}

void ADCanvasInfo::infoNative() {
    core.Reset();
    SetCardText(AdBtnText, "");
}

void ADCanvasInfo::showNativeAD(const QVRNaviteAdData& adInfo) {
    // Hidden before the checks: a refused ad must not leave the last one up to be tapped.
    ShowNode(elements.NativeAd, false);
    const QVRNaviteAdItem* item = core.Begin(adInfo);
    SetCardText(AdBtnText, "");
    if (!item) return;
    SetCardText(AdBtnText, item->clickBtnTxt);
    PlaceCloseButton(elements.AdCloseBtn.Get(), adInfo.config);
    if (!core.ShowLayout(*item)) return;
    ShowNode(elements.NativeAd, true);
    core.Shown(*item);
}

void ADCanvasInfo::onCallNativeClose() {
    ShowNode(elements.NativeAd, false);
    infoNative();
}

// Doesn't pass through infoNative, so the caption has to be cleared here; core gets CloseReport
// where onCallNativeClose gives it Reset.
void ADCanvasInfo::onNativeClose() {
    ShowNode(elements.NativeAd, false);
    SetCardText(AdBtnText, "");
    core.CloseReport();
}
