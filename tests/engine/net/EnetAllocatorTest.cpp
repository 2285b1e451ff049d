#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/net/EnetAllocator.h"

using engine::net::EnetAllocator;

TEST(EnetAllocator, BlocksOfEverySizeAreAlignedWritableAndTheKeptOnesTakenAgain) {
    const struct {
        std::size_t size;
        bool kept;   // a freed block of this size comes back for the next of its size
    } cases[] = {{0, true}, {1, true}, {64, true}, {65, true}, {1000, true}, {4096, true}, {4097, false}, {70000, false}};
    for (const auto& c : cases) {
        void* a = EnetAllocator::Allocate(c.size);
        void* b = EnetAllocator::Allocate(c.size);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(a, b) << c.size;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 16, 0u) << c.size;
        std::memset(a, 0xab, c.size);
        std::memset(b, 0xcd, c.size);
        EnetAllocator::Free(a);
        void* again = EnetAllocator::Allocate(c.size);
        if (c.kept) {
            EXPECT_EQ(again, a) << c.size;
        }
        std::memset(again, 0xef, c.size);
        if (c.size > 0) {
            EXPECT_EQ(static_cast<unsigned char*>(b)[c.size - 1], 0xcd) << "blocks do not overlap";
        }
        EnetAllocator::Free(again);
        EnetAllocator::Free(b);
    }
    EnetAllocator::Free(nullptr);
}

TEST(EnetAllocator, BlocksFreedOnAnotherThreadGoBackToTheSystemWhenItEnds) {
    // ENet's hosts each live on one thread, but nothing stops a packet from being freed on another; the
    // sanitizer build's leak check sees whether the other thread's kept blocks are given back.
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i) blocks.push_back(EnetAllocator::Allocate(static_cast<std::size_t>(40 + i * 30)));
    std::thread([&] {
        for (void* block : blocks) EnetAllocator::Free(block);
    }).join();
    void* here = EnetAllocator::Allocate(200);
    ASSERT_NE(here, nullptr);
    EnetAllocator::Free(here);
}
