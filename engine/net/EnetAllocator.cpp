#include "engine/net/EnetAllocator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace engine::net {

namespace {
// Block sizes kept, smallest first.
constexpr std::array<std::size_t, 7> kClassBytes{64, 128, 256, 512, 1024, 2048, 4096};
constexpr std::uint32_t kUnkept = 0xffffffffu;
// A pass of a full host frees a few thousand blocks; more than this of one size are not worth keeping,
// nor more than a mebibyte of one size (a stalled host's burst): a thread keeps at most about 6 MiB.
constexpr std::size_t kKeptPerClass = 4096;
constexpr std::size_t kKeptBytesPerClass = std::size_t{1} << 20;
constexpr std::size_t KeptBlocks(std::size_t sizeClass) {
    return std::min(kKeptPerClass, kKeptBytesPerClass / kClassBytes[sizeClass]);
}
// Before each block: its size class. 16 bytes keep the block aligned as the system's are.
struct alignas(16) Header {
    std::uint32_t sizeClass;
};
static_assert(sizeof(Header) == 16);

struct FreeBlock {
    FreeBlock* next;
};

// One thread's kept blocks; given back to the system when the thread ends.
struct Lists {
    std::array<FreeBlock*, kClassBytes.size()> head{};
    std::array<std::size_t, kClassBytes.size()> count{};
    ~Lists();
};

// Set once a thread's lists are gone (its end): what it frees after that goes back to the system.
thread_local bool tListsGone = false;
thread_local Lists tLists;

Lists::~Lists() {
    tListsGone = true;
    for (FreeBlock* block : head)
        while (block) {
            FreeBlock* next = block->next;
            std::free(reinterpret_cast<Header*>(block) - 1);
            block = next;
        }
}

std::uint32_t ClassOf(std::size_t size) {
    for (std::size_t c = 0; c < kClassBytes.size(); ++c)
        if (size <= kClassBytes[c]) return static_cast<std::uint32_t>(c);
    return kUnkept;
}
}  // namespace

void* EnetAllocator::Allocate(std::size_t size) {
    const std::uint32_t sizeClass = tListsGone ? kUnkept : ClassOf(size);
    Header* header = nullptr;
    if (sizeClass != kUnkept && tLists.head[sizeClass]) {
        FreeBlock* block = tLists.head[sizeClass];
        tLists.head[sizeClass] = block->next;
        --tLists.count[sizeClass];
        header = reinterpret_cast<Header*>(block) - 1;
    } else {
        const std::size_t bytes = sizeClass == kUnkept ? size : kClassBytes[sizeClass];
        header = static_cast<Header*>(std::malloc(sizeof(Header) + bytes));
        if (!header) return nullptr;   // ENet reports it
    }
    header->sizeClass = sizeClass;
    return header + 1;
}

void EnetAllocator::Free(void* block) {
    if (!block) return;
    Header* header = static_cast<Header*>(block) - 1;
    const std::uint32_t sizeClass = header->sizeClass;
    if (sizeClass == kUnkept || tListsGone || tLists.count[sizeClass] >= KeptBlocks(sizeClass)) {
        std::free(header);
        return;
    }
    auto* freed = reinterpret_cast<FreeBlock*>(block);
    freed->next = tLists.head[sizeClass];
    tLists.head[sizeClass] = freed;
    ++tLists.count[sizeClass];
}

}  // namespace engine::net
