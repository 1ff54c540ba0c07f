#pragma once
// The policy panel of the privacy scene: the policy text comes from the
// native layer each time the panel opens ("-1" keeps the text it has).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
}  // namespace engine

namespace engine::ui {
class Button;
class ScrollRect;
class Text;
}  // namespace engine::ui

class QPPDetails : public engine::Component {
public:
    static constexpr const char* NoText = "-1";

    void OnCreate() override;
    void show();
    void hide();

    engine::Handle<engine::ui::Text> contetText;
    engine::Handle<engine::Node> View;
    engine::Handle<engine::ui::ScrollRect> scrollView;
    engine::Handle<engine::ui::Button> closeBtn;
    // Asks the native layer to show its own policy page.
    engine::Handle<engine::ui::Button> nativeBtn;
};
