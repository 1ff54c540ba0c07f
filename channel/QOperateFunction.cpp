/*
 * Turns an operation type received as text into a pop-up: the type selects one of two template
 * paths held as fields, and that template is instantiated under this component's node and switched
 * on. Other types are logged and otherwise ignored.
 */
#include "channel/QOperateFunction.h"

#include "channel/ClientIde.h"
#include "channel/JsonValues.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/NodeAccess.h"

SW_REGISTER_COMPONENT(QOperateFunction, engine::Field("LBR", &QOperateFunction::LBR),
                      engine::Field("RP", &QOperateFunction::RP));

namespace {

// An empty path, a template that does not load or a failed instantiation ends quietly with nothing
// shown.
void ShowTemplate(const std::string& path, engine::Node& parent) {
    if (path.empty()) return;
    auto t = engine::Engine::Current().resources.LoadTemplate(path);
    if (!t) return;
    if (engine::Node* n = engine::Instantiate(*t, &parent)) engine::SetNodeActive(*n, true);
}

}  // namespace

void QOperateFunction::AcceptOperate(const std::string& type) {
    engine::Log::Info("接收到类型" + BriefText(type) + ",请求显示");
    if (type == QOperate::LBR) {
        engine::Log::Info("福袋雨事件处理");
        ShowTemplate(LBR, GetNode());
    } else if (type == QOperate::RP) {
        engine::Log::Info("随机道具事件处理");
        ShowTemplate(RP, GetNode());
    }
}
