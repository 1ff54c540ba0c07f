#pragma once
// A pulsing button. Touching any pulsing button holds the pulse of all of
// them (they share the tween id "btnAnime") until the pointer lets go or leaves.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/PointerEvents.h"

class ButtonAnime : public engine::Component,
                    public engine::ui::IPointerEnterHandler,
                    public engine::ui::IPointerExitHandler,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler {
public:
    static constexpr const char* TweenId = "btnAnime";

    void Start() override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

    glm::vec3 BaseScale{1.0f};
    engine::Sequence sequence;

private:
    void Pulse();
    float Rate = 1.15f;
    float btnTime = 0.25f;
};
