#pragma once
// Handle<T>: a non-owning reference to a node or component that knows when its
// object is gone. Get() gives nullptr for a gone (or empty) handle; operator->
// on a gone handle throws GoneHandleError, never undefined behaviour.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class Node;

// The object's life token. The node's is out of line (NodeAccess.cpp), so that a file making a
// node handle needs no complete Node.
const std::shared_ptr<LifeToken>& LifeOf(const Node* node);
inline const std::shared_ptr<LifeToken>& LifeOf(const Object* object) {
    return object->Life();
}

class GoneHandleError : public std::runtime_error {
public:
    GoneHandleError() : std::runtime_error("use of a handle whose object is gone") {}
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {  // NOLINT(google-explicit-constructor): handles stand in for pointers
        if (object) {
            token = LifeOf(object);
            ptr = object;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}  // NOLINT(google-explicit-constructor)

    T* Get() const { return token && token->alive ? ptr : nullptr; }
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    void Reset() {
        token.reset();
        ptr = nullptr;
    }

    // Identity compares the object, alive or not.
    bool operator==(const Handle& other) const { return ptr == other.ptr && token == other.token; }
    bool operator==(const T* other) const { return Get() == other; }
    bool Is(const T* other) const { return ptr == other && Alive(); }

private:
    T* Checked() const {
        T* p = Get();
        if (!p) throw GoneHandleError();
        return p;
    }
    std::shared_ptr<const LifeToken> token;
    T* ptr = nullptr;
};

}  // namespace engine
