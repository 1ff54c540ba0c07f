#pragma once
// Components that take animation events inherit this besides engine::Component.
// An event of a clip calls OnAnimationEvent(handler) on every active and
// enabled receiver on the animated node; a receiver returns true when it
// handles that name. An event nobody handles is logged once per animator.
#include <string_view>

namespace engine {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(std::string_view handler) = 0;
};

}  // namespace engine
