#include "platform/host/AllocatorTuning.h"

#include <cstdlib>  // says which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform {

void KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
    // The allocator's own starting limit; setting it fixes it there.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace Platform
