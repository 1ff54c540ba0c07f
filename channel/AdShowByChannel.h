#pragma once
// Nodes shown or hidden by what the native layer reports: the channel record
// (ad icons, side card, channels without a turn button) or the shortcut state.
// Until the answer arrives a node keeps the visibility of its template.
#include "engine/core/Component.h"

// Shown only while no desktop shortcut exists.
class AdShowDesktop : public engine::Component {
public:
    void Start() override;
    void ChengeShow(bool show);
};

// Each answer reaches every component of the kind on an active node, so a node
// hidden by an earlier answer stays hidden.
class AdShowIcon : public engine::Component {
public:
    void Start() override;
    void ChengeShow(bool show);
};

class AdShowSideBar : public engine::Component {
public:
    void Start() override;
    void ChengeShow(bool show);
};

// Hidden on the oppo channels.
class AdShowTurn : public engine::Component {
public:
    void Start() override;
    void ChengeShow(bool show);
};
