/*
 * Exercises events, references that turn null, lookups by name and parented transforms, each test
 * on its own Event or World. Destroying takes effect when a frame is run, so the reference tests
 * run one before they look. The lookup tests search, change a name, an active flag or the tree,
 * and search again, so an answer remembered from the first search would fail them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Event.h"
#include "engine/core/World.h"

using namespace Engine;

TEST(Events, ListenersRunInOrderAndCanBeRemoved) {
    Event<int> e;
    std::vector<std::string> calls;
    int owner = 0;
    e.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    auto b = e.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
    // Registered under an address: the value of owner is never read, and RemoveListeners drops
    // what was added under it without needing a handle.
    e.AddListener(&owner, [&](int v) { calls.push_back("c" + std::to_string(v)); });
    e.Invoke(1);
    e.RemoveListener(b);
    e.RemoveListeners(&owner);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2"}));
}

TEST(Events, ListenerRemovedDuringInvokeIsNotCalledAfterwards) {
    Event<> e;
    int second = 0;
    Event<>::Handle h2 = 0;
    e.AddListener([&] { e.RemoveListener(h2); });
    // The first listener captures h2 by reference, so it sees the real handle although it was
    // added earlier. It removes this one before its turn in the first Invoke; the second Invoke
    // removes the same handle again, which must do no harm.
    h2 = e.AddListener([&] { ++second; });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(second, 0);
}

TEST(Refs, ReadNullOnceTheTargetIsDestroyed) {
    World world;
    GameObject& go = world.CreateGameObject("target");
    struct Marker : Component {};
    Marker& m = go.AddComponent<Marker>();
    Ref<GameObject> objectRef(go);
    Ref<Marker> componentRef(m);
    // A reference to the base type made from a derived one follows the same component and must
    // turn null with it.
    Ref<Component> baseRef = componentRef;
    world.Destroy(&go);
    world.RunFrame(1.f / 60.f);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(componentRef.get(), nullptr);
    EXPECT_EQ(baseRef.get(), nullptr);
}

TEST(Refs, DestroyingOnlyAComponentLeavesItsObject) {
    World world;
    GameObject& go = world.CreateGameObject("target");
    struct Marker : Component {};
    Ref<Marker> componentRef(go.AddComponent<Marker>());
    world.Destroy(componentRef.get());
    world.RunFrame(1.f / 60.f);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(go.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(world.Find("target"), &go);
}

TEST(Lookups, ByNameFindsObjectsRenamedOrMadeLaterAmongMany) {
    World world;
    for (int i = 0; i < 2000; ++i) world.CreateGameObject("tile " + std::to_string(i));
    EXPECT_EQ(world.Find("card"), nullptr);
    // Root objects are kept in creation order, so the last tile made is at the back and "tile 0"
    // at the front.
    EXPECT_EQ(world.Find("tile 1999"), world.RootObjects().back());
    GameObject& late = world.CreateGameObject("card");
    EXPECT_EQ(world.Find("card"), &late);
    // The object was already found under its old name; renaming must both retire that name and
    // make the new one findable.
    late.SetName("card shown");
    EXPECT_EQ(world.Find("card"), nullptr);
    EXPECT_EQ(world.Find("card shown"), &late);
    world.RootObjects().front()->SetName("renamed");
    EXPECT_EQ(world.Find("renamed"), world.RootObjects().front());
    EXPECT_EQ(world.Find("tile 0"), nullptr);
}

TEST(Lookups, ByNamePathChildrenParentsAndTemplates) {
    World world;
    struct Tag : Component {};
    GameObject& root = world.CreateGameObject("Root");
    GameObject& env = world.CreateGameObject("Environment", &root.transform());
    GameObject& pip = world.CreateGameObject("Pipkin", &env.transform());
    pip.AddComponent<Tag>();
    EXPECT_EQ(world.Find("Root/Environment/Pipkin"), &pip);
    EXPECT_EQ(world.Find("Pipkin"), &pip);
    EXPECT_EQ(world.Find("Environment/Pipkin"), nullptr) << "a path starts at a root object";
    EXPECT_EQ(pip.path(), "Root/Environment/Pipkin");
    EXPECT_NE(root.GetComponentInChildren<Tag>(), nullptr);
    EXPECT_EQ(pip.GetComponentInParent<Tag>(), pip.GetComponent<Tag>());
    env.SetActive(false);
    EXPECT_EQ(world.Find("Pipkin"), nullptr) << "inactive objects are not found by name";
    EXPECT_EQ(root.GetComponentInChildren<Tag>(), nullptr);
    // Passing true lets the search enter inactive objects.
    EXPECT_NE(root.GetComponentInChildren<Tag>(true), nullptr);

    // The template is a function run on the new object, so the clone gets its Tag from here.
    Registry::RegisterTemplate("TestCrate", [](GameObject& go) { go.AddComponent<Tag>(); });
    GameObject* clone = world.Instantiate("TestCrate", &root.transform());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "TestCrate(Clone)");
    EXPECT_EQ(clone->transform().parent(), &root.transform());
    EXPECT_NE(clone->GetComponent<Tag>(), nullptr);
    EXPECT_EQ(world.Instantiate("NoSuchTemplate"), nullptr);
}

TEST(Transforms, WorldAndLocalAgreeUnderAParent) {
    World world;
    GameObject& parent = world.CreateGameObject("p");
    GameObject& child = world.CreateGameObject("c", &parent.transform());
    parent.transform().SetPosition({10.f, 0.f, 0.f});
    parent.transform().SetRotation(EulerDegrees(0.f, 90.f, 0.f));
    parent.transform().SetLocalScale({2.f, 2.f, 2.f});
    child.transform().SetLocalPosition({1.f, 0.f, 0.f});
    // Local (1, 0, 0) doubles to (2, 0, 0), turns onto the z axis and is then shifted by the
    // parent's 10 in x, giving (10, 0, 2) or (10, 0, -2).
    const Vector3 p = child.transform().position();
    // Turned a quarter about y, scaled by two: local +x lands two units along -z or +z.
    EXPECT_NEAR(p.x, 10.f, 1e-4f);
    EXPECT_NEAR(std::abs(p.z), 2.f, 1e-4f);
    // Setting a world position has to undo the parent's shift, turn and scale to find the local
    // one; reading it back shows that both directions agree.
    child.transform().SetPosition({0.f, 5.f, 0.f});
    EXPECT_NEAR(glm::length(child.transform().position() - Vector3(0.f, 5.f, 0.f)), 0.f, 1e-4f);
}
