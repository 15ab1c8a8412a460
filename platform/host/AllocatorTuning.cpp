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
    // Fixing it also fixes the heap's trim margin at 128 KiB, and a frame's
    // ordinary work frees and takes back more than that at the heap's top:
    // the heap would shrink and grow again every frame. A few megabytes
    // of slack keep it still.
    mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
#endif
}

}  // namespace Platform
