// Bullet's blocks come from the engine's free lists: a freed block serves the next request of its
// size class, only a new peak reaches the system heap, and every block is aligned as asked.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/physics/detail/BulletHeap.h"

namespace {

using eng::detail::BulletHeap;

int s_upstreamBlocks = 0;

void* CountingMalloc(std::size_t bytes) {
    ++s_upstreamBlocks;
    return std::malloc(bytes);
}

class BulletHeapTest : public ::testing::Test {
protected:
    void SetUp() override {
        BulletHeap::Release();
        BulletHeap::SetUpstream(CountingMalloc);
        s_upstreamBlocks = 0;
    }
    void TearDown() override { BulletHeap::SetUpstream(nullptr); }
};

// Through Bullet's own functions, so that the test also fails when the heap is not Bullet's.
TEST_F(BulletHeapTest, AFreedBlockServesItsClassAgainAndOnlyNewPeaksReachTheSystemHeap) {
    void* first = btAlignedAlloc(100, 16);
    EXPECT_EQ(s_upstreamBlocks, 1);
    btAlignedFree(first);
    void* again = btAlignedAlloc(120, 16);  // the same class as 100 bytes
    EXPECT_EQ(again, first);
    void* second = btAlignedAlloc(100, 16);
    EXPECT_NE(second, first);
    void* otherClass = btAlignedAlloc(200, 16);
    EXPECT_EQ(s_upstreamBlocks, 3);
    btAlignedFree(second);
    btAlignedFree(otherClass);
    btAlignedFree(again);

    // A block too large for the classes goes straight back: the lists never keep one.
    void* large = btAlignedAlloc((1u << 20) + 1, 16);
    btAlignedFree(large);
    btAlignedFree(btAlignedAlloc((1u << 20) + 1, 16));
    EXPECT_EQ(s_upstreamBlocks, 5);

    BulletHeap::Release();
    btAlignedFree(btAlignedAlloc(100, 16));
    EXPECT_EQ(s_upstreamBlocks, 6);
}

// A load reserves room for what play will ask: the free blocks count up to it once, never twice.
TEST_F(BulletHeapTest, AReserveTopsTheListUpToItsCountAndNoFurther) {
    void* inUse = btAlignedAlloc(60, 16);
    BulletHeap::Reserve(50, 3);  // the class of 60 bytes; the block in use is not free room
    EXPECT_EQ(s_upstreamBlocks, 4);
    BulletHeap::Reserve(64, 3);
    btAlignedFree(inUse);
    BulletHeap::Reserve(64, 4);
    EXPECT_EQ(s_upstreamBlocks, 4);

    void* taken[5];
    for (void*& block : taken)
        block = btAlignedAlloc(64, 16);
    EXPECT_EQ(s_upstreamBlocks, 5);
    BulletHeap::Reserve(64, 2);  // none is free while all five are out
    EXPECT_EQ(s_upstreamBlocks, 7);
    for (void* block : taken)
        btAlignedFree(block);
    BulletHeap::Reserve(64, 7);
    EXPECT_EQ(s_upstreamBlocks, 7);
}

TEST_F(BulletHeapTest, EveryBlockIsAlignedAndHoldsWhatWasAsked) {
    struct Case {
        std::size_t bytes;
        int alignment;
    };
    const Case cases[] = {{1, 16},  {16, 16}, {17, 16},  {(1u << 20), 16}, {(1u << 20) + 1, 16},
                          {48, 64}, {100, 4}, {24, 128}, {0, 16}};
    for (int round = 0; round < 2; ++round) {  // new blocks, then reused ones
        for (const Case& c : cases) {
            auto* block = static_cast<unsigned char*>(btAlignedAlloc(c.bytes, c.alignment));
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % static_cast<std::uintptr_t>(c.alignment), 0u)
                << c.bytes << " bytes aligned to " << c.alignment;
            // The sanitiser build sees a write past the block.
            std::memset(block, 0xA5, c.bytes);
            btAlignedFree(block);
        }
    }
    btAlignedFree(nullptr);
}

}  // namespace
