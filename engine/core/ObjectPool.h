#pragma once
// Memory for game objects, components and their lifelines. A large board
// holds hundreds of thousands of small blocks of a handful of sizes; handing
// them back to the general heap one by one, which merges neighbouring free
// blocks as it goes, was most of the cost of leaving it. Here every size has
// a free list of its own: freeing is one push, and the next board reuses the
// same blocks. Each thread keeps its own lists, so no locking is needed.
#include <cstddef>

namespace Engine::ObjectPool {

// Blocks up to this size come from the pool; larger ones from the heap.
inline constexpr std::size_t kLargestPooled = 1024;

void* Allocate(std::size_t size);
// `size` is the size that was asked for when the block was allocated.
void Free(void* block, std::size_t size) noexcept;

// For the small lists objects keep (their components, their children).
template <typename T>
struct Allocator {
    static_assert(alignof(T) <= 16, "pool blocks are aligned to 16 bytes");
    using value_type = T;
    Allocator() = default;
    template <typename U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    friend bool operator==(const Allocator&, const Allocator&) { return true; }
};

}  // namespace Engine::ObjectPool
