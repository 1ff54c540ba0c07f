/*
 * Forwards a view's subscriptions to the process-wide controller; an empty list returns before
 * Instance(), so it never causes the controller to be created.
 */
#include "framework/Base.h"

#include "framework/Controller.h"

namespace Framework {

void Base::RegisterMessage(IView* view, const std::vector<std::string>& messages) {
    if (messages.empty()) return;
    Controller::Instance().RegisterViewCommand(view, messages);
}

void Base::RemoveMessage(IView* view, const std::vector<std::string>& messages) {
    if (messages.empty()) return;
    Controller::Instance().RemoveViewCommand(view, messages);
}

}  // namespace Framework
