/*
 * Keeps one view node switched off: the scene start and a show request both deactivate it, and the
 * request's text is only logged.
 */
#include "channel/QADMask.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NodeAccess.h"

SW_REGISTER_COMPONENT(QADMask, engine::Field("View", &QADMask::View));

void QADMask::Start() {
    if (engine::Node* v = View.Get()) engine::SetNodeActive(*v, false);
}

void QADMask::Show(const std::string& val) {
    if (engine::Node* v = View.Get()) engine::SetNodeActive(*v, false);
    engine::Log::Info("QADMask: " + val);
}
