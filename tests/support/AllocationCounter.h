#pragma once
// Counts heap allocations of the calling thread while a test asks for it, by
// replacing the global operator new. Include this header in exactly one
// source file of a test binary.
#include <cstdlib>
#include <new>

namespace testsupport {

inline thread_local bool countingAllocations = false;
inline thread_local long allocationCount = 0;

// Counts allocations from construction on; Count() reads them.
class AllocationScope {
public:
    AllocationScope() {
        allocationCount = 0;
        countingAllocations = true;
    }
    ~AllocationScope() { countingAllocations = false; }
    long Count() const { return allocationCount; }
};

inline void* CountedAllocate(size_t size) noexcept {
    if (countingAllocations) ++allocationCount;
    return std::malloc(size ? size : 1);
}

}  // namespace testsupport

// These are the allocation functions themselves: free() matches their malloc().
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    void* p = testsupport::CountedAllocate(size);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new[](size_t size) {
    void* p = testsupport::CountedAllocate(size);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return testsupport::CountedAllocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return testsupport::CountedAllocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
