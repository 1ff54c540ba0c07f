/*
 * Passes commands and messages on to the process-wide controller and keeps the registry of
 * managers by name. Command calls go through m_controller, so InitFramework has to run before them
 * on each facade. The registry and the cached host node are static, so a manager added through one
 * facade is found through another.
 */
#include "framework/Facade.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace Framework {

std::map<std::string, Facade::Entry> Facade::m_Managers;
engine::Handle<engine::Node> Facade::m_GameManager;

void Facade::InitFramework() {
    if (!m_controller) m_controller = &Controller::Instance();
}

void Facade::RegisterCommand(const std::string& commandName, CommandClass commandType) {
    m_controller->RegisterCommand(commandName, std::move(commandType));
}

void Facade::RemoveCommand(const std::string& commandName) {
    m_controller->RemoveCommand(commandName);
}

bool Facade::HasCommand(const std::string& commandName) {
    return m_controller->HasCommand(commandName);
}

void Facade::RegisterMultiCommand(const CommandClass& commandType,
                                  const std::vector<std::string>& commandNames) {
    for (const auto& name : commandNames)
        RegisterCommand(name, commandType);
}

void Facade::RemoveMultiCommand(const std::vector<std::string>& commandName) {
    for (const auto& name : commandName)
        RemoveCommand(name);
}

void Facade::SendMessageCommand(const std::string& message, std::optional<MessageValue> body) {
    Message note(message, std::move(body));
    m_controller->ExecuteCommand(note);
}

Facade::Entry* Facade::FindEntry(const std::string& typeName) {
    auto it = m_Managers.find(typeName);
    if (it == m_Managers.end()) return nullptr;
    // An entry without a plain object counts as a component entry. Once its handle is empty the
    // entry is erased here, during the lookup, so the name can be registered again.
    if (it->second.isComponent() && !it->second.component) {
        m_Managers.erase(it);
        return nullptr;
    }
    return &it->second;
}

void Facade::RemoveManager(const std::string& typeName) {
    Entry* e = FindEntry(typeName);
    if (!e) return;
    if (e->isComponent()) {
        // Only component managers are destroyed; for a plain object the erase below just drops the
        // registry's shared reference.
        if (engine::Component* c = e->component.Get()) c->GetNode().GetWorld().Destroy(c);
    }
    m_Managers.erase(typeName);
}

void Facade::ClearManagers() {
    m_Managers.clear();
    m_GameManager.Reset();
}

engine::Node* Facade::AppGameManager() {
    // The handle goes empty when the node is destroyed, and the host is then looked up or created
    // afresh.
    if (engine::Node* cached = m_GameManager.Get()) return cached;
    engine::World& world = engine::Engine::Current().world;
    engine::Node* host = world.Find("GameManager");
    if (!host) host = world.CreateNode("GameManager");
    m_GameManager = engine::Handle<engine::Node>(host);
    return host;
}

}  // namespace Framework
