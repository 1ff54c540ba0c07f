/*
 * Holds the one process-wide registry, constructed when first asked for.
 */
#include "engine/render/RenderRegistry.h"

namespace engine {

RenderRegistry& RenderRegistry::Global() {
    static RenderRegistry registry;
    return registry;
}

}  // namespace engine
