#include "platform/host/AllocatorTuning.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>

namespace {

// Seen from outside, so the compiler keeps each block and its free.
void* volatile gLastBlock = nullptr;

void* Touched(size_t bytes) {
    void* p = std::malloc(bytes);
    if (p) static_cast<volatile char*>(p)[bytes - 1] = 1;
    gLastBlock = p;
    return gLastBlock;
}

// A large block freed once would otherwise lift the limit past its size, and
// the next one would come from the heap and stay resident once freed. The
// blocks are bigger than any free space the heap holds, so only the limit
// decides where they come from.
TEST(AllocatorTuning, LargeBlocksStayInTheirOwnMappingsAfterOneIsFreed) {
    Platform::KeepLargeBlocksMapped();
    for (size_t block : {size_t(8) << 20, size_t(24) << 20}) {
        SCOPED_TRACE(block);
        void* first = Touched(block);
        ASSERT_NE(first, nullptr);
        std::free(first);
        const size_t mappedBefore = mallinfo2().hblkhd;
        void* second = Touched(block);
        ASSERT_NE(second, nullptr);
        const size_t mappedWhileHeld = mallinfo2().hblkhd;
        std::free(second);
        EXPECT_GE(mappedWhileHeld, mappedBefore + block);
        EXPECT_LT(mallinfo2().hblkhd, mappedWhileHeld);
    }
}

}  // namespace
#endif
