/*
 * Registers the masks; Mask names RectMask as its base and adds showMaskGraphic.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/ComponentRegistry.h"

namespace engine::ui {

SW_REGISTER_COMPONENT(RectMask);
SW_REGISTER_COMPONENT_WITH_BASE(Mask, RectMask, Field("showMaskGraphic", &Mask::showMaskGraphic));

}  // namespace engine::ui
