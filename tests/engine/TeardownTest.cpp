/*
 * Checks the order in which objects are disabled and destroyed when a world ends, a scene is
 * replaced or a subtree is destroyed. Recorders note the calls, and Tree supplies the expected
 * order, depth first by children. The calls are grouped differently: the end of a world and
 * Destroy give each component its OnDisable and OnDestroy together, while a scene load disables
 * the whole tree before it destroys anything.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/engine/Recorder.h"

using namespace Engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

std::vector<std::string> Lifecycle(const Journal& j) {
    std::vector<std::string> out;
    for (const auto& s : j)
        if (s.find("OnDisable") != std::string::npos || s.find("OnDestroy") != std::string::npos) out.push_back(s);
    return out;
}

// Notes, from its OnDestroy, whether an object torn down before it still reads as there.
struct Witness : Component {
    Journal* journal = nullptr;
    // Held as a Ref, so it can be asked whether the object is there even after it has gone.
    Ref<GameObject> earlier;
    void OnDestroy() override { journal->push_back(earlier ? "earlier still there" : "earlier gone"); }
};

// A tree whose creation order differs from its child order, and a wide row
// of siblings with children of their own, as a board has.
struct Tree {
    std::vector<std::string> treeOrder;  // tags, depth first in child order

    // Objects are created as A, D, C, B, but C is then moved under B and B is a child of A, so the
    // walk gives A, B, C, the row, and D last. A teardown by creation order would reach D before C
    // and fail. Row has no recorder and so no tag.
    void Build(World& world, Journal& j) {
        GameObject& a = world.CreateGameObject("A");
        GameObject& d = world.CreateGameObject("D");
        GameObject& c = world.CreateGameObject("C");
        GameObject& b = world.CreateGameObject("B", &a.transform());
        c.transform().SetParent(&b.transform(), false);
        GameObject& row = world.CreateGameObject("Row", &a.transform());
        AddRecorder(world, a, j, "a1");
        AddRecorder(world, a, j, "a2");
        AddRecorder(world, b, j, "b");
        AddRecorder(world, c, j, "c");
        AddRecorder(world, d, j, "d");
        treeOrder = {"a1", "a2", "b", "c"};
        // Each cell comes directly before its own part, as a depth-first walk meets them. The 40
        // pairs add 80 tags to the five others.
        for (int i = 0; i < 40; ++i) {
            GameObject& cell = world.CreateGameObject("Cell", &row.transform());
            GameObject& part = world.CreateGameObject("Part", &cell.transform());
            AddRecorder(world, cell, j, "cell" + std::to_string(i));
            AddRecorder(world, part, j, "part" + std::to_string(i));
            treeOrder.push_back("cell" + std::to_string(i));
            treeOrder.push_back("part" + std::to_string(i));
        }
        treeOrder.push_back("d");
    }
};

}  // namespace

TEST(Teardown, DestroyingTheWorldDisablesAndDestroysEachComponentInTreeOrder) {
    // The journal and the reference are declared outside the world's block, since recorders still
    // write while the world is being destroyed.
    Journal j;
    std::vector<std::string> expected;
    Ref<GameObject> kept;
    {
        World world;
        Tree tree;
        tree.Build(world, j);
        world.RunFrame(kFrame);
        kept.Reset(world.Find("D"));
        for (const auto& tag : tree.treeOrder) {
            expected.push_back(tag + ".OnDisable");
            expected.push_back(tag + ".OnDestroy");
        }
        j.clear();
        ASSERT_TRUE(kept);
    }
    EXPECT_EQ(Lifecycle(j), expected);
    EXPECT_FALSE(kept) << "a reference kept past its world reads as null";
}

TEST(Teardown, DisabledAndNeverWokenComponentsGetOnlyTheCallsTheyAreOwed) {
    Journal j;
    {
        World world;
        GameObject& on = world.CreateGameObject("On");
        // The recorder has woken by the time it is disabled, and its OnDisable is cleared from the
        // journal below. At the end it is owed only OnDestroy.
        AddRecorder(world, on, j, "off").SetEnabled(false);
        GameObject& asleep = world.CreateGameObject("Asleep");
        // Must come before the recorder is added, so that it never wakes. A component without
        // Awake gets neither OnDisable nor OnDestroy.
        asleep.SetActive(false);
        AddRecorder(world, asleep, j, "asleep");
        world.RunFrame(kFrame);
        j.clear();
    }
    EXPECT_EQ(Lifecycle(j), (std::vector<std::string>{"off.OnDestroy"}));
}

TEST(Teardown, ObjectsTornDownEarlierStayReadableUntilTheWholeTeardownEnds) {
    for (bool byLoad : {false, true}) {
        SCOPED_TRACE(byLoad ? "scene load" : "world destroyed");
        Journal j;
        Registry::RegisterScene("TeardownEmpty", [](World&) {});
        // The optional lets one branch end the world in mid-test while the other keeps it for a
        // load.
        std::optional<World> world(std::in_place);
        GameObject& first = world->CreateGameObject("First");
        AddRecorder(*world, first, j, "first");
        GameObject& second = world->CreateGameObject("Second");
        auto& witness = second.AddComponent<Witness>();
        witness.journal = &j;
        witness.earlier = &first;
        world->RunFrame(kFrame);
        if (byLoad)
            ASSERT_TRUE(world->LoadSceneImmediate("TeardownEmpty"));
        else
            world.reset();
        // Second is torn down after First, so the witness writes the last note. It must still find
        // First, which means that objects are released only after all the calls are made.
        EXPECT_EQ(j.back(), "earlier still there");
        if (byLoad) EXPECT_TRUE(world->AllObjects().empty());
    }
}

TEST(Teardown, SceneLoadDisablesTheWholeTreeBeforeDestroyingItAndSparesSurvivors) {
    Journal j;
    World world;
    Tree tree;
    Registry::RegisterScene("TeardownNext", [](World&) {});
    GameObject& keeper = world.CreateGameObject("Keeper");
    world.CreateGameObject("KeeperChild", &keeper.transform());
    // The recorder sits on the child, while only the parent is marked to survive: the mark has to
    // cover the whole subtree.
    AddRecorder(world, *world.Find("KeeperChild"), j, "keeper");
    world.DontDestroyOnLoad(keeper);
    tree.Build(world, j);
    world.RunFrame(kFrame);
    j.clear();

    world.LoadScene("TeardownNext");
    world.RunFrame(kFrame);

    std::vector<std::string> expected;
    // Two separate loops, because the load makes two passes over the tree. The tag "keeper" is in
    // neither, so any call to the survivor fails the comparison.
    for (const auto& tag : tree.treeOrder) expected.push_back(tag + ".OnDisable");
    for (const auto& tag : tree.treeOrder) expected.push_back(tag + ".OnDestroy");
    EXPECT_EQ(Lifecycle(j), expected);
    ASSERT_NE(world.Find("Keeper/KeeperChild"), nullptr);
    EXPECT_EQ(world.AllObjects().size(), 2u);
    EXPECT_EQ(world.liveComponentCount(), 1u);
}

TEST(Teardown, DestroyingASubtreeMidPlayLeavesItsSiblingsWhole) {
    Journal j;
    World world;
    Tree tree;
    tree.Build(world, j);
    world.RunFrame(kFrame);
    GameObject* row = world.Find("A/Row");
    ASSERT_NE(row, nullptr);
    Ref<GameObject> cell(&row->transform().GetChild(3)->gameObject());
    world.Destroy(row);
    // Cleared after Destroy and before the frame, so the full list expected below shows that the
    // calls come during the frame and not inside Destroy.
    j.clear();
    world.RunFrame(kFrame);
    EXPECT_FALSE(cell);
    EXPECT_EQ(world.Find("A/Row"), nullptr);
    ASSERT_NE(world.Find("A/B/C"), nullptr);
    // A, B, C and D remain, with five recorders, as A carries two.
    EXPECT_EQ(world.AllObjects().size(), 4u);
    EXPECT_EQ(world.liveComponentCount(), 5u);
    std::vector<std::string> expected;
    for (const auto& tag : tree.treeOrder)
        if (tag.rfind("cell", 0) == 0 || tag.rfind("part", 0) == 0) {
            expected.push_back(tag + ".OnDisable");
            expected.push_back(tag + ".OnDestroy");
        }
    EXPECT_EQ(Lifecycle(j), expected);
    // Later frames still run the survivors.
    j.clear();
    world.RunFrame(kFrame);
    // The dot in the prefix keeps tags such as "cell0" from matching.
    EXPECT_EQ(Only(j, "c.Update").size(), 1u);
}
