#pragma once
// The command registry: message names to command classes, and views to the
// message names they subscribed to. One controller per process. Its lock
// guards both maps and is released before commands and views run, so they may
// register, remove or send from inside their handlers.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/Interfaces.h"

namespace engine {
struct LifeToken;
}

namespace Framework {

class Controller : public IController {
public:
    static Controller& Instance();

    void RegisterCommand(const std::string& commandName, CommandClass commandType) override;
    void RegisterViewCommand(IView* view, const std::vector<std::string>& commandNames) override;
    void ExecuteCommand(IMessage& note) override;
    void RemoveCommand(const std::string& commandName) override;
    void RemoveViewCommand(IView* view, const std::vector<std::string>& commandNames) override;
    bool HasCommand(const std::string& commandName) override;

    // Subscriptions of a view, in order (empty when unknown or deaf).
    std::vector<std::string> ViewCommands(const IView* view);
    bool KnowsView(const IView* view);

protected:
    Controller();
    virtual void InitializeController();

private:
    struct ViewEntry {
        IView* view;
        // Views that are scene components carry their life token: a destroyed
        // view is never called, and a new view at the same address is a new entry.
        std::shared_ptr<const engine::LifeToken> life;
        bool hasLife;
        std::vector<std::string> names;
        bool Gone() const;
    };
    ViewEntry* FindEntry(const IView* view);

    std::unique_ptr<std::map<std::string, CommandClass>> m_commandMap;
    // In order of first registration; entries are never removed.
    std::unique_ptr<std::vector<ViewEntry>> m_viewCmdMap;
    std::mutex m_syncRoot;

    static std::atomic<Controller*> m_instance;
    static std::mutex m_staticSyncRoot;
};

}  // namespace Framework
