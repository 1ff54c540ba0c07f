#include "channel/QADMask.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

SW_REGISTER_COMPONENT(QADMask, engine::Field("View", &QADMask::View));

void QADMask::Start() {
    if (engine::Node* v = View.Get()) v->SetActive(false);
}

void QADMask::Show(const std::string& val) {
    if (engine::Node* v = View.Get()) v->SetActive(false);
    engine::Log::Info("QADMask: " + val);
}
