#pragma once
// The reward notice: the picture of the reward's kind and its amount, and a
// button that collects it (400 adventure points each time, then the
// completion passed with the reward, once).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

namespace engine {
struct Sprite;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class TipsPanel : public BasePanel {
public:
    static constexpr float AdventurePoints = 400.0f;

    void Init() override;
    void ShowPanel() override;
    // Kind 1 coins, 2 brawns.
    void UpdateContext(int type, int count, Callback cellBack);
    // An item: its picture and name; no completion.
    void UpdateContext(const std::string& name, std::shared_ptr<const engine::Sprite> icon);
    void GetImg(int type);

    engine::Handle<engine::ui::Image> image;
    engine::Handle<engine::ui::Text> countText;
    engine::Handle<engine::ui::Button> getBtn;
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;

private:
    void Collect();
    Callback GetAction;
};
