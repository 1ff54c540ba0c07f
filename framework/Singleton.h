#pragma once
// Generic single-instance helpers (no class of the game needs them yet).
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace engine {
class Node;
}  // namespace engine

namespace Framework {

// One T, made on first use; main thread only, no lock.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static std::unique_ptr<T> instance;
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }
};

// One T component, on a new node named after the class + "GO" when there is none.
template <class T>
class MonoSingleton {
public:
    static T* Instance() {
        static engine::Handle<T> instance;
        if (!instance) {
            std::string name = engine::ComponentRegistry::Global().NameOf(typeid(T)) + "GO";
            engine::Node* node = engine::Engine::Current().world.CreateNode(name);
            instance = engine::Handle<T>(node->AddComponent<T>());
        }
        return instance.Get();
    }
};

}  // namespace Framework
