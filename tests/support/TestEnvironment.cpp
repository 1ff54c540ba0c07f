// Defaults every test binary starts with, whatever runs it (CTest, a shell):
// SDL's offscreen video and silent audio drivers, and the sanitizers' options.
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"

// Fast unwinding on malloc: the slow unwinder deadlocks inside libgcc when
// llvmpipe's JIT registers its frames (the GL tests hang).
extern "C" const char* __asan_default_options() {
    return "detect_leaks=1";
}
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
// Blocks held by system libraries (drivers, font and sound servers) at exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\n"
           "leak:libGLX_mesa\n"
           "leak:libgallium\n"
           "leak:swrast_dri\n"
           "leak:libLLVM\n"
           "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libSDL2\n"
           "leak:libasound\n"
           "leak:libpulse\n";
}

namespace {

struct SdlDrivers {
    SdlDrivers() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} sdlDrivers;

// The game's layer names, as an engine on the assets would read them: tests that
// name layers before or without such an engine see the same table.
struct GameLayerNames {
    GameLayerNames() {
        engine::Resources resources;
        resources.SetRoots(engine::Engine::DefaultAssetRoots());
        engine::Layers::LoadFrom(resources);
    }
} gameLayerNames;

}  // namespace
