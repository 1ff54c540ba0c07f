#pragma once
// The red-packet rain: buttons ("UI/Btn/FDBtn") spawned under the shell canvas
// at the diagonal spawn points, each falling for a random time, while a
// countdown runs from 19 to 0 on real time. A tapped button runs tapAction and
// goes; the end of the countdown runs endAction and clears every button.
//
// Unset, a tap goes to the red-packet panel's OnBtnClick and the end hides
// that panel.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Node;
}  // namespace engine

namespace engine::ui {
class Text;
}

class RainAnime : public engine::Component {
public:
    static constexpr const char* ButtonPath = "UI/Btn/FDBtn";

    void Start() override;
    // Destroys every button of the rain so far.
    void ClearBtn();

    std::vector<engine::Handle<engine::Node>> downPostions;
    std::vector<engine::Handle<engine::Node>> italicPostions;
    engine::Handle<engine::ui::Text> timeText;
    float minDownSpeed = 1.0f;
    float maxDownSpeed = 4.0f;
    float createSpeed = 0.4f;

    std::function<void()> tapAction;
    std::function<void()> endAction;

    int TimeLeft() const { return time; }
    const std::vector<engine::Handle<engine::Node>>& Buttons() const { return buttons; }

private:
    engine::Node* SpawnButton();
    engine::Routine RainLoop();
    engine::Routine Countdown();

    int time = 20;
    int index = 0;
    glm::vec3 DownLine{0.0f};
    float DidLine = 1400.0f;
    bool DownType = true;
    std::vector<engine::Handle<engine::Node>> buttons;
};
