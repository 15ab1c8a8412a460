#include "engine/core/ObjectPool.h"

#include <new>

// Under the address sanitiser every block goes to the heap, so a use after
// free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define ASHGROVE_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ASHGROVE_POOL_OFF 1
#endif
#endif

namespace Engine::ObjectPool {
namespace {

constexpr std::size_t kGrain = 16;  // every block keeps the heap's alignment
constexpr std::size_t kClasses = kLargestPooled / kGrain;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data without a destructor: blocks freed while the program exits,
// by static references, still find their lists.
struct Lists {
    FreeBlock* free[kClasses];
    char* slabCursor;
    char* slabEnd;
};

thread_local Lists t_lists{};

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

void* Carve(Lists& lists, std::size_t bytes) {
    if (static_cast<std::size_t>(lists.slabEnd - lists.slabCursor) < bytes) {
        // The rest of the old slab is left unused; slabs are never returned,
        // only reused block by block.
        lists.slabCursor = static_cast<char*>(::operator new(kSlabBytes));
        lists.slabEnd = lists.slabCursor + kSlabBytes;
    }
    void* block = lists.slabCursor;
    lists.slabCursor += bytes;
    return block;
}

}  // namespace

void* Allocate(std::size_t size) {
#ifdef ASHGROVE_POOL_OFF
    return ::operator new(size);
#else
    if (size > kLargestPooled) return ::operator new(size);
    Lists& lists = t_lists;
    const std::size_t c = ClassOf(size);
    if (FreeBlock* block = lists.free[c]) {
        lists.free[c] = block->next;
        return block;
    }
    return Carve(lists, (c + 1) * kGrain);
#endif
}

void Free(void* block, [[maybe_unused]] std::size_t size) noexcept {
    if (!block) return;
#ifdef ASHGROVE_POOL_OFF
    ::operator delete(block);
#else
    if (size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    Lists& lists = t_lists;
    const std::size_t c = ClassOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = lists.free[c];
    lists.free[c] = freed;
#endif
}

}  // namespace Engine::ObjectPool
