// The settings writer over the engine's store.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/flow/PlayerPrefsMgr.h"

using Ashgrove::Core::PlayerPrefsMgr;
using Engine::PlayerPrefs;

namespace {
// Checks how the settings writer stores values by type, reads integers back and settles on one
// live writer when several are made. The store is reached through static calls and would carry
// values from one test into the next, so the fixture empties it before and after each test. The
// last two tests run a world, since which writer stays depends on objects and scene loads.
class PlayerPrefsMgrTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::ResetInMemory(); }
    void TearDown() override { PlayerPrefs::ResetInMemory(); }
};
}  // namespace

TEST_F(PlayerPrefsMgrTest, SaveStoresByTheDeclaredType) {
    PlayerPrefsMgr::Save<int>("tutorial", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("tutorial", 0), 1);
    PlayerPrefsMgr::Save<std::string>("yAxis", "True");
    EXPECT_EQ(PlayerPrefs::GetString("yAxis", ""), "True");
    // Any other type stores nothing at all.
    PlayerPrefsMgr::Save<bool>("flag", true);
    PlayerPrefsMgr::Save<float>("level", 0.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("flag"));
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}

TEST_F(PlayerPrefsMgrTest, LoadIntGivesZeroForAnAbsentKey) {
    // Zero stands for both an absent key and a stored 0, so LoadInt alone cannot tell them apart.
    EXPECT_EQ(PlayerPrefsMgr::LoadInt("FxVolume"), 0);
    PlayerPrefs::SetInt("FxVolume", -25);
    EXPECT_EQ(PlayerPrefsMgr::LoadInt("FxVolume"), -25);
}

TEST_F(PlayerPrefsMgrTest, ASecondWriterRemovesOnlyItsComponent) {
    Engine::World world;
    auto& first = world.CreateGameObject("A").AddComponent<PlayerPrefsMgr>();
    Engine::GameObject& other = world.CreateGameObject("B");
    other.AddComponent<PlayerPrefsMgr>();
    world.RunFrame(1.f / 60.f);
    EXPECT_EQ(PlayerPrefsMgr::Get(), &first);
    EXPECT_EQ(other.GetComponent<PlayerPrefsMgr>(), nullptr);
    // Only the component goes: the object it sat on stays alive and active.
    EXPECT_TRUE(other.IsAlive());
    EXPECT_TRUE(other.activeSelf());
}

TEST_F(PlayerPrefsMgrTest, WriterOfANewSceneTakesOverWhenTheOldOneIsGone) {
    Engine::World world;
    Engine::Registry::RegisterScene("PrefsScene", [](Engine::World& w) {
        w.CreateGameObject("PlayerPrefsMgr").AddComponent<PlayerPrefsMgr>();
    });
    ASSERT_TRUE(world.LoadSceneImmediate("PrefsScene"));
    PlayerPrefsMgr* first = PlayerPrefsMgr::Get();
    ASSERT_TRUE(first);
    // Unlike LoadSceneImmediate above, this load waits for the end of a frame, so the new writer
    // exists only after RunFrame.
    world.LoadScene("PrefsScene");
    world.RunFrame(1.f / 60.f);
    PlayerPrefsMgr* second = PlayerPrefsMgr::Get();
    ASSERT_TRUE(second);
    EXPECT_EQ(world.FindObjectsOfType<PlayerPrefsMgr>().size(), 1u);
    EXPECT_EQ(second, world.FindObjectOfType<PlayerPrefsMgr>());
}
