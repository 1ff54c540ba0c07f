#include "engine/image/SdlImageLibrary.h"

#include <SDL2/SDL_image.h>

#include <mutex>

namespace engine::detail {

void EnsureSdlImageReady() {
    // The loaders would otherwise set up their decoders lazily, racing when
    // the main thread and the HTTP worker decode at the same moment.
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

}  // namespace engine::detail
