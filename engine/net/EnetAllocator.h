#pragma once
#include <cstddef>

namespace engine::net {

// ENet's memory. For every datagram and packet ENet makes a few small blocks (the packet, its bytes, its
// command, an acknowledgement), and a busy host frees hundreds of them at once at the end of a pass: more
// than the system allocator's per-thread cache keeps, so every pass went through its slow paths (merging
// and sorting freed chunks). Blocks of up to 4 KiB are kept, by size, on lists of the thread that freed
// them, for its next ones; larger blocks, and the blocks beyond a list's bound, go back to the system.
class EnetAllocator {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block);
};

}  // namespace engine::net
