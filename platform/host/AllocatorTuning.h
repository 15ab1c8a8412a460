#pragma once
// How the C library's allocator is asked to behave in the game's process.

namespace Platform {

// Keeps large blocks (128 KiB and up) in their own mappings, so that freeing
// one gives its pages back at once. Left alone, the allocator raises that
// limit each time such a block is freed, and from then on blocks that size
// come from the heap and stay resident after use: start-up's large temporary
// buffers would be held for the whole session. The heap itself keeps a few
// megabytes of slack at its top, so frames do not shrink and regrow it.
// A no-op where the allocator has no such setting.
void KeepLargeBlocksMapped();

}  // namespace Platform
