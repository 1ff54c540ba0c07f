#pragma once
// What the receiver needs of the native ad cards: the full card and the icon
// card are components that show a native ad record and close on request.
#include "channel/NativeAdData.h"
#include "engine/core/Component.h"

class NativeAdCard : public engine::Component {
public:
    virtual void showNativeAD(const QVRNaviteAdData& adInfo) = 0;
    virtual void onCallNativeClose() = 0;
};

class NativeIconAdCard : public NativeAdCard {
public:
    virtual void setIconShow(bool show) = 0;
};

// The first full card (icon false) or icon card (icon true) on an active node.
NativeAdCard* FindNativeAdCard(bool icon);
