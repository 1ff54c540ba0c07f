#pragma once
// Event<Args...>: a list of subscribers called in subscription order. A
// subscriber may name an owner; it is dropped once the owner is gone. Invoke
// walks a snapshot, so subscribers may subscribe or unsubscribe while it runs.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    int Subscribe(Callback callback, const Object* owner = nullptr) {
        int id = nextId++;
        entries.push_back({id, std::move(callback), owner ? owner->Life() : nullptr, owner != nullptr});
        return id;
    }
    void Unsubscribe(int id) {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { entries.clear(); }
    size_t Count() const { return entries.size(); }

    void Invoke(Args... args) {
        std::vector<Entry> snapshot = entries;
        for (auto& e : snapshot) {
            if (e.hasOwner && !(e.owner && e.owner->alive)) continue;
            if (!Contains(e.id)) continue;  // unsubscribed meanwhile
            e.callback(args...);
        }
        std::erase_if(entries, [](const Entry& e) { return e.hasOwner && !(e.owner && e.owner->alive); });
    }

private:
    struct Entry {
        int id;
        Callback callback;
        std::shared_ptr<const LifeToken> owner;
        bool hasOwner;
    };
    bool Contains(int id) const {
        return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    }
    std::vector<Entry> entries;
    int nextId = 1;
};

}  // namespace engine
