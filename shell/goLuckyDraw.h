#pragma once
// The ring runner of the draw panel: one draw uses a chance, picks a box by
// weight and runs the highlight round the ring until it rests on that box.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Image;
}

class goLuckyDraw : public engine::Component {
public:
    static constexpr const char* Weights = "30-30-26-10-1-1-1-1";

    void StartLuckyDraw();
    // A box index drawn by weight: r from 1 to total, the first running sum above it.
    int RandomNum(const std::vector<int>& rate, int total);
    // The same with r given; 0 when no running sum exceeds r.
    static int PickWeighted(const std::vector<int>& rate, int r);
    static std::vector<int> ParseWeights(const std::string& text);
    engine::Routine Move(int index);

    engine::Handle<engine::ui::Image> transparentBox;
    std::vector<engine::Handle<engine::Node>> boxList;

    bool Running() const { return isRotate; }

protected:
    void Start() override;
    // A run cut short (the panel closed) still pays the chance it used.
    void OnDisable() override;

private:
    glm::vec3 StepPosition(size_t box) const;
    engine::Routine StepTo(size_t box);

    engine::Handle<engine::Node> chooseBox;
    bool isRotate = false;
    int index = 0;
    int num = 0;
    std::string drawCountPPName = "KelvaneLotteryDrawCount";
    std::vector<int> AA;
    int drawn = 0;  // the box of the running draw
};
