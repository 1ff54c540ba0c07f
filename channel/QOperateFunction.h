#pragma once
// Timed promotions requested by the native layer: each operation shows its template.
#include <string>

#include "engine/core/Component.h"

class QOperateFunction : public engine::Component {
public:
    // Template resource paths of the "Lucky bag rain" and "Random props" pop-ups.
    std::string LBR;
    std::string RP;

    void AcceptOperate(const std::string& type);
};
