#pragma once
// The prize picture of a nine-box box: the picture of its kind, grown in
// when the box opens.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Image;
}

class GirdImg : public engine::Component {
public:
    void InitItem();
    void ShowImg();

    int id = 0;
    int type = 1;  // 1 coins, 2 brawns
    int state = 0;

private:
    engine::Handle<engine::ui::Image> reward;
};
