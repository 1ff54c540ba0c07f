#pragma once
// The facade: the game's way to send messages and to reach managers by name.
// The manager registry and the manager host object are shared by every facade.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/Controller.h"
#include "framework/Message.h"

namespace engine {
class Node;
}  // namespace engine

namespace Framework {

class Facade {
public:
    virtual ~Facade() = default;

    virtual void InitFramework();
    virtual void RegisterCommand(const std::string& commandName, CommandClass commandType);
    virtual void RemoveCommand(const std::string& commandName);
    virtual bool HasCommand(const std::string& commandName);

    void RegisterMultiCommand(const CommandClass& commandType, const std::vector<std::string>& commandNames);
    void RemoveMultiCommand(const std::vector<std::string>& commandName);
    // The one way the game sends messages: Message(name, body) to the controller.
    void SendMessageCommand(const std::string& message, std::optional<MessageValue> body = std::nullopt);

    // A plain object under a name; the first registration wins.
    template <class T>
    void AddManager(const std::string& typeName, std::shared_ptr<T> obj) {
        if (FindEntry(typeName)) return;
        Entry e;
        e.plain = std::static_pointer_cast<void>(std::move(obj));
        e.plainType = typeid(T);
        m_Managers[typeName] = std::move(e);
    }

    // A component manager: the registered one, or a new T attached to the
    // manager host object (its creation handler runs before the registry holds it).
    template <class T>
    T* AddManager(const std::string& typeName) {
        if (FindEntry(typeName)) return GetManager<T>(typeName);
        T* component = Attach<T>(*AppGameManager());
        Entry e;
        e.component = engine::Handle<engine::Component>(component);
        m_Managers[typeName] = std::move(e);
        return component;
    }

    // The object under the name, or nullptr. Another class under the name is a
    // fault: std::bad_cast.
    template <class T>
    T* GetManager(const std::string& typeName) {
        Entry* e = FindEntry(typeName);
        if (!e) return nullptr;
        if (e->isComponent()) {
            if constexpr (std::is_base_of_v<engine::Component, T>) {
                T* t = dynamic_cast<T*>(e->component.Get());
                if (!t) throw std::bad_cast();
                return t;
            } else {
                throw std::bad_cast();
            }
        }
        if (e->plainType != typeid(T)) throw std::bad_cast();
        return static_cast<T*>(e->plain.get());
    }

    // Destroys a component manager, then forgets the name.
    void RemoveManager(const std::string& typeName);
    bool HasManager(const std::string& typeName) { return FindEntry(typeName) != nullptr; }
    // Forgets every manager (the scene that held them is gone).
    static void ClearManagers();

protected:
    Facade() = default;

    IController* m_controller = nullptr;

private:
    struct Entry {
        engine::Handle<engine::Component> component;
        std::shared_ptr<void> plain;
        std::type_index plainType = typeid(void);
        bool isComponent() const { return !plain; }
    };
    // A component manager whose component is gone reads as absent.
    static Entry* FindEntry(const std::string& typeName);
    // The host of component managers: the node "GameManager", found or created.
    engine::Node* AppGameManager();
    // Deduced, so that only a file that adds a component manager needs the whole Node.
    template <class T, class N>
    static T* Attach(N& host) {
        return host.template AddComponent<T>();
    }

    static std::map<std::string, Entry> m_Managers;
    static engine::Handle<engine::Node> m_GameManager;
};

}  // namespace Framework
