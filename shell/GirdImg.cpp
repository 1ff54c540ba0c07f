/*
 * Shows a prize picture by scaling it up from zero, at once in InitItem if the box is already
 * open, otherwise when GirdPanel calls ShowImg.
 */
#include "shell/GirdImg.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "shell/GirdPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT(GirdImg, engine::Field("id", &GirdImg::id), engine::Field("type", &GirdImg::type),
                      engine::Field("state", &GirdImg::state));

void GirdImg::InitItem() {
    reward = GetNode().GetComponent<engine::ui::Image>();
    if (engine::ui::Image* img = reward.Get()) {
        if (GirdPanel* panel = UIManagerQ::Instance().GetPanel<GirdPanel>())
            img->sprite = panel->GetImg(type);
    }
    GetNode().transform.SetLocalScale(glm::vec3(0.0f));
    if (state == 1) ShowImg();
}

void GirdImg::ShowImg() {
    // Runs on unscaled time, so a time scale of 0 does not hold the growth back.
    engine::Tweens::Scale(GetNode(), 1.0f, 1.0f).SetUpdate(engine::UpdateType::Unscaled).SetLink(&GetNode());
    if (engine::ui::Image* img = reward.Get()) img->SetNativeSize();
}
