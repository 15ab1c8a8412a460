/*
 * Checks how a world swaps one registered scene for another. The builders fill each scene with
 * recorders that write to the fixture's journal, and the tests read back the order of calls around
 * a load. A load asked for with LoadScene waits for the end of RunFrame, while LoadSceneImmediate
 * acts within the call.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/Recorder.h"

using namespace Engine;

namespace {

// Scene builders receive only the world, so they reach the journal through this pointer. SetUp
// must set it before a scene is loaded.
Journal* gJournal = nullptr;

void BuildFirst(World& world) {
    GameObject& keeper = world.CreateGameObject("Keeper");
    AddRecorder(world, keeper, *gJournal, "keeper");
    world.DontDestroyOnLoad(keeper);
    GameObject& local = world.CreateGameObject("Local");
    AddRecorder(world, local, *gJournal, "first");
}

void BuildSecond(World& world) {
    AddRecorder(world, world.CreateGameObject("One"), *gJournal, "one");
    AddRecorder(world, world.CreateGameObject("Two"), *gJournal, "two");
}

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        gJournal = &journal;
        Registry::RegisterScene("TestFirst", BuildFirst);
        Registry::RegisterScene("TestSecond", BuildSecond);
    }
    Journal journal;
};

// Drops FixedUpdate, Update and LateUpdate by their shared ending, and keeps everything else in
// order, the sceneLoaded notes included.
std::vector<std::string> Lifecycle(const Journal& j) {
    std::vector<std::string> out;
    for (const auto& s : j)
        if (s.find("Update") == std::string::npos) out.push_back(s);
    return out;
}

}  // namespace

TEST_F(Scenes, LoadHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
    World world;
    ASSERT_TRUE(world.LoadSceneImmediate("TestFirst"));
    EXPECT_EQ(world.activeSceneName(), "TestFirst");
    world.RunFrame(1.f / 60.f);

    std::vector<std::string> loaded;
    world.sceneLoaded.AddListener([&](const std::string& name) {
        loaded.push_back(name);
        journal.push_back("sceneLoaded:" + name);
    });
    world.sceneLoaded.AddListener([&](const std::string&) { journal.push_back("second listener"); });

    world.LoadScene("TestSecond");
    EXPECT_EQ(world.activeSceneName(), "TestFirst") << "nothing happens before the frame ends";
    EXPECT_NE(world.Find("Local"), nullptr);
    journal.clear();
    world.RunFrame(1.f / 60.f);

    EXPECT_EQ(world.activeSceneName(), "TestSecond");
    EXPECT_EQ(loaded, std::vector<std::string>{"TestSecond"});
    EXPECT_EQ(world.Find("Local"), nullptr);
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_NE(world.Find("One"), nullptr);

    // The old scene is fully torn down before the first new object wakes, and listeners run last,
    // in the order they were added. No Start appears, since that belongs to the next frame.
    const std::vector<std::string> expected = {
        "first.OnDisable",  "first.OnDestroy", "one.Awake",        "one.OnEnable",
        "two.Awake",        "two.OnEnable",    "sceneLoaded:TestSecond", "second listener"};
    std::vector<std::string> seen;
    for (const auto& s : Lifecycle(journal))
        if (s.rfind("keeper.", 0) != 0) seen.push_back(s);
    EXPECT_EQ(seen, expected);

    journal.clear();
    world.RunFrame(1.f / 60.f);
    EXPECT_EQ(Only(journal, "one.Start").size(), 1u) << "new objects start in the next frame";
    EXPECT_TRUE(Only(journal, "keeper.Start").empty()) << "the survivor started long ago";
    EXPECT_TRUE(Only(journal, "keeper.OnDisable").empty());
}

TEST_F(Scenes, UnknownSceneIsRefusedAndTheCurrentOneStays) {
    World world;
    ASSERT_TRUE(world.LoadSceneImmediate("TestFirst"));
    EXPECT_FALSE(world.LoadSceneImmediate("NoSuchScene"));
    // The deferred path is judged by the state after the frame: the refused name must not cost the
    // running scene its objects.
    world.LoadScene("NoSuchScene");
    world.RunFrame(1.f / 60.f);
    EXPECT_EQ(world.activeSceneName(), "TestFirst");
    EXPECT_NE(world.Find("Local"), nullptr);
}
