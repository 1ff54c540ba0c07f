#pragma once
// The parts the full card and the icon card share, set from their templates,
// and the plain rules both follow: layout by creative type, the close button,
// the icon placement.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "channel/NativeAdData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Node;
}  // namespace engine

struct AdCardElements {
    engine::Handle<engine::Node> NativeAd;
    engine::Handle<engine::Node> AdImageGroup;
    engine::Handle<engine::ui::Image> AdImage;
    engine::Handle<engine::Node> AdTextGroup;
    engine::Handle<engine::Node> AdSmallGroup;
    engine::Handle<engine::ui::Image> AdSmallImage;
    engine::Handle<engine::Node> AdThreeGroup;
    std::vector<engine::Handle<engine::ui::Image>> AdThreeImages;
    engine::Handle<engine::Node> AdVideoGroup;
    engine::Handle<engine::ui::Image> Advideo;
    engine::Handle<engine::Node> AdCloseBtn;
    engine::Handle<engine::Node> AdCloseIcon;
    engine::Handle<engine::ui::Text> AdSourceText;
    engine::Handle<engine::ui::Text> AdTitle;
};

// A settings field of a card class `Card` (holding `elements`) that fills one shared element.
template <class Card, class M>
engine::FieldInfo ElementField(std::string name, M AdCardElements::*member) {
    return engine::FieldInfo{std::move(name), [member](engine::Component& c, const engine::Json& j,
                                                       const engine::SettingContext& ctx) {
                                 Card* card = dynamic_cast<Card*>(&c);
                                 if (!card) return false;
                                 return engine::ReadSetting(j, card->elements.*member, ctx);
                             }};
}

// Every shared element under its name with a prefix ("" or "Icon_").
template <class Card>
std::vector<engine::FieldInfo> ElementFields(const std::string& prefix) {
    using E = AdCardElements;
    return {ElementField<Card>(prefix + "NativeAd", &E::NativeAd),
            ElementField<Card>(prefix + "AdImageGroup", &E::AdImageGroup),
            ElementField<Card>(prefix + "AdImage", &E::AdImage),
            ElementField<Card>(prefix + "AdTextGroup", &E::AdTextGroup),
            ElementField<Card>(prefix + "AdSmallGroup", &E::AdSmallGroup),
            ElementField<Card>(prefix + "AdSmallImage", &E::AdSmallImage),
            ElementField<Card>(prefix + "AdThreeGroup", &E::AdThreeGroup),
            ElementField<Card>(prefix + "AdThreeImages", &E::AdThreeImages),
            ElementField<Card>(prefix + "AdVideoGroup", &E::AdVideoGroup),
            ElementField<Card>(prefix + "Advideo", &E::Advideo),
            ElementField<Card>(prefix + "AdCloseBtn", &E::AdCloseBtn),
            ElementField<Card>(prefix + "AdCloseIcon", &E::AdCloseIcon),
            ElementField<Card>(prefix + "AdSourceText", &E::AdSourceText),
            ElementField<Card>(prefix + "AdTitle", &E::AdTitle)};
}

enum class AdLayout { BigPicture, Video, SmallPicture, ThreePictures, TextOnly };

AdLayout LayoutOf(int32_t creativeType);

// The close button's size, its position below-right of its anchor and its tint:
// the close area shows only on test ads.
void PlaceCloseButton(engine::Node* button, const QVRADConfig& config);

struct IconPlacement {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 position{0.0f, 0.0f};
};

// Where an element of `size` goes for the icon record, kept wholly within `screen`
// (UI units): a placement number that would push it past an edge stops it there.
IconPlacement PlaceIcon(glm::vec2 size, const QVRIconAd& icon, glm::vec2 screen);

// Applies PlaceIcon to the element's rect, measured against its canvas.
void positionAssay(engine::Node* element, const QVRIconAd& icon);

void ShowNode(const engine::Handle<engine::Node>& node, bool show);
