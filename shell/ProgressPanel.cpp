/*
 * Registers ProgressPanel on top of BasePanel and exposes its widgets and loadSpeed as named
 * fields. LoadPanel registers with this class as its base and lists no fields itself.
 */
#include "shell/ProgressPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

SW_REGISTER_COMPONENT_WITH_BASE(ProgressPanel, BasePanel, engine::Field("slider", &ProgressPanel::slider),
                                engine::Field("bgImg", &ProgressPanel::bgImg),
                                engine::Field("fillImg", &ProgressPanel::fillImg),
                                engine::Field("loadText", &ProgressPanel::loadText),
                                engine::Field("loadSpeed", &ProgressPanel::loadSpeed));
