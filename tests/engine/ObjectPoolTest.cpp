#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

struct Block {
    unsigned char* at;
    size_t size;
    unsigned char fill;
};

bool Intact(const Block& b) {
    for (size_t i = 0; i < b.size; ++i)
        if (b.at[i] != b.fill) return false;
    return true;
}

}  // namespace

// Blocks of every size the pool serves, and a few beyond it, freed and taken
// again in a mixed order: none may overlap another or lose its alignment.
TEST(ObjectPool, MixedSizesNeverOverlapAcrossFreesAndReuse) {
    std::vector<Block> live;
    unsigned char fill = 1;
    auto take = [&](size_t size) {
        auto* p = static_cast<unsigned char*>(ObjectPool::Allocate(size));
        ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << "size " << size;
        std::memset(p, fill, size);
        live.push_back({p, size, fill});
        fill = static_cast<unsigned char>(fill % 250 + 1);
    };
    for (size_t size = 1; size <= ObjectPool::kLargestPooled + 64; size += 7) take(size);
    for (int round = 0; round < 3; ++round) {
        for (size_t i = static_cast<size_t>(round); i < live.size(); i += 2) {
            ObjectPool::Free(live[i].at, live[i].size);
            live[i].at = nullptr;
        }
        std::erase_if(live, [](const Block& b) { return b.at == nullptr; });
        for (size_t size = 3; size <= 600; size += 13) take(size);
        for (const Block& b : live) ASSERT_TRUE(Intact(b)) << "a block of " << b.size << " bytes was overwritten";
    }
    for (const Block& b : live) ObjectPool::Free(b.at, b.size);
}

// A board built, torn down and built again: the second board reuses the
// first one's blocks and still behaves as a fresh one.
TEST(ObjectPool, WorldsBuiltOneAfterAnotherReuseBlocksSafely) {
    struct Counter : Component {
        int* starts = nullptr;
        std::vector<int> payload = std::vector<int>(9, 7);
        void Start() override { ++*starts; }
    };
    for (int round = 0; round < 3; ++round) {
        int starts = 0;
        World world;
        GameObject& root = world.CreateGameObject("Root");
        for (int i = 0; i < 500; ++i) {
            GameObject& go = world.CreateGameObject("Cell with a name longer than short strings hold", &root.transform());
            go.AddComponent<Counter>().starts = &starts;
        }
        world.RunFrame(1.f / 60.f);
        EXPECT_EQ(starts, 500);
        for (auto* c : root.GetComponentsInChildren<Counter>()) EXPECT_EQ(c->payload, std::vector<int>(9, 7));
    }
}
