#pragma once
// SDL_image set up once per process, from whichever thread decodes first.
namespace engine::detail {

void EnsureSdlImageReady();

}  // namespace engine::detail
