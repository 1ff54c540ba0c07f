/*
 * Routes each message by its name: a registered command takes it alone, and the subscribed views
 * receive it only when there is no such command. Registration edits the command map and the view
 * list under one mutex. ExecuteCommand copies what it needs under that mutex and then works from
 * the copies, so handlers may change the registry while a delivery runs.
 */
#include "framework/Controller.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace Framework {

std::atomic<Controller*> Controller::m_instance{nullptr};
std::mutex Controller::m_staticSyncRoot;

Controller& Controller::Instance() {
    // The acquire load pairs with the release store below, so a thread that sees the pointer also
    // sees the finished maps. The second load can be relaxed because the mutex already orders it.
    Controller* c = m_instance.load(std::memory_order_acquire);
    if (!c) {
        std::lock_guard lock(m_staticSyncRoot);
        c = m_instance.load(std::memory_order_relaxed);
        if (!c) {
            // Lives for the whole process, like the registry it holds. The
            // constructor cannot call the overridable initialiser, so it runs here.
            c = new Controller();  // NOLINT(cppcoreguidelines-owning-memory)
            c->InitializeController();
            m_instance.store(c, std::memory_order_release);
        }
    }
    return *c;
}

Controller::Controller() = default;

// The other methods dereference both containers unchecked, so this must run before the controller
// is published.
void Controller::InitializeController() {
    m_commandMap = std::make_unique<std::map<std::string, CommandClass>>();
    m_viewCmdMap = std::make_unique<std::vector<ViewEntry>>();
}

// A view without a life token never counts as gone, so it has to unsubscribe before it is
// destroyed.
bool Controller::ViewEntry::Gone() const {
    return hasLife && !(life && life->alive);
}

// Call with m_syncRoot held. The pointer is good only until the list grows, as push_back may move
// the entries.
Controller::ViewEntry* Controller::FindEntry(const IView* view) {
    for (auto& e : *m_viewCmdMap) {
        if (e.view == view && !e.Gone()) return &e;
    }
    return nullptr;
}

// A second registration under the same name replaces the first.
void Controller::RegisterCommand(const std::string& commandName, CommandClass commandType) {
    std::lock_guard lock(m_syncRoot);
    (*m_commandMap)[commandName] = std::move(commandType);
}

void Controller::RegisterViewCommand(IView* view, const std::vector<std::string>& commandNames) {
    std::lock_guard lock(m_syncRoot);
    if (ViewEntry* e = FindEntry(view)) {
        for (const auto& name : commandNames) {
            if (std::find(e->names.begin(), e->names.end(), name) == e->names.end()) e->names.push_back(name);
        }
        return;
    }
    ViewEntry entry{view, nullptr, false, commandNames};
    // A cross-cast from the interface to the object behind it, so the view must be alive when it
    // registers.
    if (auto* object = dynamic_cast<engine::Object*>(view)) {
        entry.life = object->Life();
        entry.hasLife = true;
    }
    m_viewCmdMap->push_back(std::move(entry));
}

void Controller::RemoveViewCommand(IView* view, const std::vector<std::string>& commandNames) {
    std::lock_guard lock(m_syncRoot);
    ViewEntry* e = FindEntry(view);
    if (!e) return;
    // The entry stays even with no names left, so the view keeps its place in the delivery order
    // if it subscribes again.
    for (const auto& name : commandNames) {
        auto it = std::find(e->names.begin(), e->names.end(), name);
        if (it != e->names.end()) e->names.erase(it);
    }
}

bool Controller::HasCommand(const std::string& commandName) {
    std::lock_guard lock(m_syncRoot);
    return m_commandMap->count(commandName) > 0;
}

void Controller::RemoveCommand(const std::string& commandName) {
    std::lock_guard lock(m_syncRoot);
    m_commandMap->erase(commandName);
}

std::vector<std::string> Controller::ViewCommands(const IView* view) {
    std::lock_guard lock(m_syncRoot);
    ViewEntry* e = FindEntry(view);
    return e ? e->names : std::vector<std::string>{};
}

bool Controller::KnowsView(const IView* view) {
    std::lock_guard lock(m_syncRoot);
    return FindEntry(view) != nullptr;
}

void Controller::ExecuteCommand(IMessage& note) {
    std::optional<CommandClass> command;
    struct Receiver {
        IView* view;
        std::shared_ptr<const engine::LifeToken> life;
        bool hasLife;
    };
    std::vector<Receiver> receivers;
    {
        std::lock_guard lock(m_syncRoot);
        auto it = m_commandMap->find(note.Name());
        if (it != m_commandMap->end()) {
            command = it->second;
        } else {
            for (const auto& e : *m_viewCmdMap) {
                if (e.Gone()) continue;
                if (std::find(e.names.begin(), e.names.end(), note.Name()) != e.names.end()) {
                    receivers.push_back({e.view, e.life, e.hasLife});
                }
            }
        }
    }
    // A command that yields no object, or one that is not an ICommand, still uses up the message:
    // receivers is empty then.
    if (command) {
        // A fresh object for every message; dropped afterwards.
        std::shared_ptr<void> object = command->create ? command->create() : nullptr;
        if (object) {
            if (ICommand* c = command->asCommand(object.get())) c->Execute(note);
        }
    }
    // Names are not checked again, so a view that unsubscribes during this delivery still gets the
    // message.
    for (auto& r : receivers) {
        // A receiver destroyed by an earlier one in this delivery is skipped.
        if (r.hasLife && !(r.life && r.life->alive)) continue;
        r.view->OnMessage(note);
    }
}

}  // namespace Framework
