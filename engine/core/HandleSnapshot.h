#pragma once
// HandleSnapshot: handles to the members of a list (a node's components or children) taken before
// handlers run that may change the list. A few fit in place, so the common node costs no
// allocation; more go to the heap in one block.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

template <class T, size_t InPlace = 4>
class HandleSnapshot {
public:
    // Handles to every element's object, in order; get turns an element into a T*.
    template <class List, class GetObject>
    HandleSnapshot(const List& list, GetObject get) : count(list.size()) {
        if (count <= InPlace) {
            for (size_t i = 0; i < count; ++i)
                local[i] = get(list[i]);
        } else {
            spill.reserve(count);
            for (const auto& element : list)
                spill.emplace_back(get(element));
        }
    }

    size_t Size() const { return count; }
    // The object, or nullptr when it is gone.
    T* Get(size_t i) const { return count <= InPlace ? local[i].Get() : spill[i].Get(); }

private:
    size_t count;
    std::array<Handle<T>, InPlace> local;
    std::vector<Handle<T>> spill;
};

}  // namespace engine
