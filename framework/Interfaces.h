#pragma once
// The framework's interfaces: messages, commands, views, the controller and
// the manager marker.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/MessageValue.h"

namespace Framework {

class IMessage {
public:
    virtual ~IMessage() = default;
    virtual const std::string& Name() const = 0;
    // Empty when the message carries no body.
    virtual const std::optional<MessageValue>& Body() const = 0;
    virtual void SetBody(std::optional<MessageValue> body) = 0;
    virtual const std::optional<std::string>& Type() const = 0;
    virtual void SetType(std::optional<std::string> type) = 0;
    virtual std::string ToString() const = 0;
};

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute(IMessage& message) = 0;
};

class IView {
public:
    virtual ~IView() = default;
    virtual void OnMessage(IMessage& message) = 0;
};

// How a command class is named to the controller: a factory that makes a
// fresh object for every dispatched message, and whether that object is a
// command at all.
struct CommandClass {
    std::string typeName;
    std::function<std::shared_ptr<void>()> create;
    std::function<ICommand*(void*)> asCommand;  // nullptr: not an ICommand

    template <class T>
    static CommandClass Of(std::string name = typeid(T).name()) {
        CommandClass c;
        c.typeName = std::move(name);
        c.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        if constexpr (std::is_base_of_v<ICommand, T>) {
            c.asCommand = [](void* p) -> ICommand* { return static_cast<ICommand*>(static_cast<T*>(p)); };
        } else {
            c.asCommand = [](void*) -> ICommand* { return nullptr; };
        }
        return c;
    }
};

class IController {
public:
    virtual ~IController() = default;
    virtual void RegisterCommand(const std::string& messageName, CommandClass commandType) = 0;
    virtual void RegisterViewCommand(IView* view, const std::vector<std::string>& commandNames) = 0;
    virtual void ExecuteCommand(IMessage& message) = 0;
    virtual void RemoveCommand(const std::string& messageName) = 0;
    virtual void RemoveViewCommand(IView* view, const std::vector<std::string>& commandNames) = 0;
    virtual bool HasCommand(const std::string& messageName) = 0;
};

// Marker of manager components.
class IManager {
public:
    virtual ~IManager() = default;
};

}  // namespace Framework
