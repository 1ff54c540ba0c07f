#pragma once
// A rocking button (ad offers): turns to 20 degrees and back, forever, on real time.
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class AdBtnAnime : public engine::Component {
public:
    void Start() override;
    engine::Sequence sequence;

private:
    float fadeTime = 1.0f;
};
