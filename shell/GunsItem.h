#pragma once
// One weapon of the predator in the gun shop (fangs, claws, roar): its names,
// price and the five statistics shown as bars, all set in the template; the
// node shows its picture while it is the weapon on display.
#include <string>

#include "engine/core/Component.h"

class GunsItem : public engine::Component {
public:
    int id = 0;
    std::string name;
    std::string nameCh;
    int price = 0;
    // 0 not owned, 1 owned.
    int state = 0;
    float Damage = 0.0f;
    float Accuracy = 0.0f;
    float FireRate = 0.0f;
    float Portablity = 0.0f;
    float Bullets = 0.0f;
};
