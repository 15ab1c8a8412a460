/*
 * Checks which trigger notices a World sends, to whom and in what order, as bodies and colliders
 * move, switch off or join late. A shared scene holds a moving trigger at the origin and a still
 * pad at x = 3, both with recorders that write Enter, Stay and Exit lines into one journal. Tests
 * place the body, run frames of exactly one physics step and read the lines back. Positions can
 * change at once or wait for the step, but the notices come from the step itself.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/Recorder.h"

using namespace Engine;

namespace {

struct Scene {
    // Declared before the world so that it is destroyed after it: the world's recorders hold
    // pointers to this journal.
    Journal journal;
    World world;
    GameObject* mover = nullptr;
    GameObject* pad = nullptr;
    Rigidbody* body = nullptr;

    Scene() {
        mover = &world.CreateGameObject("mover");
        body = &mover->AddComponent<Rigidbody>();
        auto& box = mover->AddComponent<BoxCollider>();
        // Sizes are full widths: the mover reaches 0.25 to each side and the pad covers x from 2.6
        // to 3.4, so the two start well apart.
        box.size = Vector3(0.5f);
        box.isTrigger = true;
        pad = &world.CreateGameObject("pad");
        pad->transform().SetPosition({3.f, 0.f, 0.f});
        pad->AddComponent<BoxCollider>().size = Vector3(0.8f);
        Recorder& r = AddRecorder(world, *pad, journal, "pad");
        r.logFrameCalls = false;
        Recorder& m = AddRecorder(world, *mover, journal, "mover");
        m.logFrameCalls = false;
        // Gets the Start calls over with, so that a test begins with an empty journal.
        world.RunFrame(0.02f);
        journal.clear();
    }
    // One frame of 0.02 s is one physics step, so n is also the number of chances for a Stay.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(0.02f);
    }
};

}  // namespace

TEST(Triggers, EnterOnceStayEachStepLeaveOnce) {
    Scene s;
    s.body->MovePosition({3.f, 0.f, 0.f});
    EXPECT_NEAR(s.mover->transform().position().x, 0.f, 1e-6f) << "a physics move waits for the step";
    s.Steps(3);
    EXPECT_NEAR(s.mover->transform().position().x, 3.f, 1e-6f);
    EXPECT_EQ(Only(s.journal, "pad.Enter:mover").size(), 1u);
    EXPECT_EQ(Only(s.journal, "mover.Enter:pad").size(), 1u) << "both objects hear of the contact";
    // Of the three steps, the first carries out the move and sends Enter, which leaves two for
    // Stay.
    EXPECT_EQ(Only(s.journal, "pad.Stay:mover").size(), 2u) << "stay on the steps after the enter";
    s.body->SetPosition({6.f, 0.f, 0.f});
    EXPECT_NEAR(s.mover->transform().position().x, 6.f, 1e-6f) << "setting the position is immediate";
    // The jump is immediate, but Exit is sent only once a step compares the contacts.
    s.Steps(2);
    EXPECT_EQ(Only(s.journal, "pad.Exit:mover").size(), 1u);
    EXPECT_EQ(Only(s.journal, "mover.Exit:pad").size(), 1u);
}

TEST(Triggers, NoContactWithADisabledColliderOrAnIgnoredLayer) {
    {
        Scene s;
        s.pad->GetComponent<BoxCollider>()->SetEnabled(false);
        s.body->MovePosition({3.f, 0.f, 0.f});
        s.Steps(2);
        EXPECT_TRUE(s.journal.empty());
    }
    {
        Scene s;
        Layers::Define(20, "TestA");
        Layers::Define(21, "TestB");
        s.mover->SetLayer(Layers::NameToLayer("TestA"));
        s.pad->SetLayer(Layers::NameToLayer("TestB"));
        // The rule belongs to this scene's physics world, while the layer names are defined
        // through static calls.
        s.world.physics().IgnoreLayerCollision(20, 21);
        s.body->MovePosition({3.f, 0.f, 0.f});
        s.Steps(2);
        EXPECT_TRUE(s.journal.empty());
        EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
    }
}

TEST(Triggers, ADeactivatedObjectDropsOutOfContactAndEntersAfresh) {
    Scene s;
    s.body->SetPosition({3.f, 0.f, 0.f});
    s.Steps(1);
    ASSERT_EQ(Only(s.journal, "mover.Enter:pad").size(), 1u);
    s.pad->SetActive(false);
    s.journal.clear();
    s.Steps(2);
    EXPECT_TRUE(Only(s.journal, "mover.Stay").empty());
    // The mover has not moved: coming back counts as a new contact, so Enter is sent again rather
    // than Stay.
    s.pad->SetActive(true);
    s.Steps(1);
    EXPECT_EQ(Only(s.journal, "mover.Enter:pad").size(), 1u);
}

TEST(Triggers, FarApartCollidersOnALargeBoardNeverTouch) {
    Journal j;
    World world;
    for (int x = 0; x < 50; ++x)
        for (int z = 0; z < 50; ++z) {
            GameObject& tile = world.CreateGameObject("tile");
            tile.transform().SetPosition({float(x), -0.5f, float(z)});
            tile.AddComponent<BoxCollider>().size = Vector3(1.f, 0.2f, 1.f);
        }
    GameObject& mover = world.CreateGameObject("mover");
    mover.AddComponent<Rigidbody>();
    auto& box = mover.AddComponent<BoxCollider>();
    box.size = Vector3(0.5f);
    box.isTrigger = true;
    AddRecorder(world, mover, j, "m").logFrameCalls = false;
    mover.transform().SetPosition({10.f, 0.5f, 10.f});
    // Tile tops lie at -0.5 + 0.1 = -0.4 and the mover's underside at 0.5 - 0.25 = 0.25, so
    // nothing overlaps.
    world.RunFrame(0.02f);
    EXPECT_EQ(Only(j, "m.Enter").size(), 0u) << "above the tile tops";
    // Reaching down into one tile and none of its neighbours.
    mover.GetComponent<Rigidbody>()->SetPosition({10.f, -0.2f, 10.f});
    // The underside is now at -0.45, just below the tops at -0.4. Sideways the mover spans 9.75 to
    // 10.25, inside the one tile that spans 9.5 to 10.5.
    world.RunFrame(0.02f);
    EXPECT_EQ(Only(j, "m.Enter").size(), 1u);
}

TEST(Triggers, HoppingBetweenPadsInOneStepEntersTheNewBeforeLeavingTheOld) {
    Scene s;
    GameObject& next = s.world.CreateGameObject("next");
    next.transform().SetPosition({6.f, 0.f, 0.f});
    next.AddComponent<BoxCollider>().size = Vector3(0.8f);
    s.body->SetPosition({3.f, 0.f, 0.f});
    s.Steps(1);
    ASSERT_EQ(Only(s.journal, "mover.Enter:pad").size(), 1u);
    s.journal.clear();

    s.body->SetPosition({6.f, 0.f, 0.f});
    s.Steps(1);
    // A handler that clears its state on Exit would wipe what Enter has just set, so handlers must
    // check which object the Exit is about.
    EXPECT_EQ(Only(s.journal, "mover."), (Journal{"mover.Enter:next", "mover.Exit:pad"}));
    s.journal.clear();
    s.Steps(2);
    EXPECT_EQ(Only(s.journal, "mover."), (Journal{"mover.Stay:next", "mover.Stay:next"}));
}

TEST(Triggers, AColliderSwitchedOffAndOnOrJoiningABodyLaterIsTestedAsMoving) {
    {
        Scene s;
        auto* box = s.mover->GetComponent<BoxCollider>();
        s.body->SetPosition({3.f, 0.f, 0.f});
        s.Steps(1);
        ASSERT_EQ(Only(s.journal, "mover.Enter:pad").size(), 1u);
        box->SetEnabled(false);
        s.journal.clear();
        s.Steps(2);
        EXPECT_TRUE(Only(s.journal, "mover.").empty()) << "a switched-off collider touches nothing";
        // The body still stands on the pad, so switching on is enough for a fresh Enter.
        box->SetEnabled(true);
        s.Steps(1);
        EXPECT_EQ(Only(s.journal, "mover."), (Journal{"mover.Enter:pad"}));
    }
    {
        // A trigger on a child, its body added to the parent only later.
        Journal j;
        World world;
        GameObject& pad = world.CreateGameObject("pad");
        pad.transform().SetPosition({3.f, 0.f, 0.f});
        pad.AddComponent<BoxCollider>().size = Vector3(0.8f);
        GameObject& root = world.CreateGameObject("root");
        GameObject& area = world.CreateGameObject("area", &root.transform());
        auto& box = area.AddComponent<BoxCollider>();
        box.size = Vector3(0.5f);
        box.isTrigger = true;
        AddRecorder(world, area, j, "area").logFrameCalls = false;
        // A step is run while the collider has no body, so it has already been handled as a still
        // one when the body arrives.
        world.RunFrame(0.02f);
        Rigidbody& body = root.AddComponent<Rigidbody>();
        world.RunFrame(0.02f);
        // Moving the root carries the child along, since it sits at the root's own position.
        body.MovePosition({3.f, 0.f, 0.f});
        world.RunFrame(0.02f);
        EXPECT_EQ(Only(j, "area.Enter:pad").size(), 1u) << "the child's collider moves with its new body";
        body.MovePosition({-3.f, 0.f, 0.f});
        world.RunFrame(0.02f);
        EXPECT_EQ(Only(j, "area.Exit:pad").size(), 1u);
    }
}

TEST(Triggers, TwoBodiesMeetOnceAndStayEachStep) {
    Scene s;
    GameObject& other = s.world.CreateGameObject("other");
    Rigidbody& body = other.AddComponent<Rigidbody>();
    other.AddComponent<BoxCollider>().size = Vector3(0.5f);
    other.transform().SetPosition({-3.f, 0.f, 0.f});
    s.Steps(1);
    s.journal.clear();
    // The mover spans -0.25 to 0.25 and the other body -0.05 to 0.45, so they overlap. Both are
    // moving bodies, yet the pair must be reported once to each object, not once per body.
    body.MovePosition({0.2f, 0.f, 0.f});
    s.Steps(3);
    EXPECT_EQ(Only(s.journal, "mover."), (Journal{"mover.Enter:other", "mover.Stay:other", "mover.Stay:other"}));
    // Lifting it by 3 parts them although they still overlap in x and z.
    body.MovePosition({0.2f, 3.f, 0.f});
    s.Steps(1);
    EXPECT_EQ(Only(s.journal, "mover.Exit:other").size(), 1u);
}

namespace {
// Takes its notices from the class it derives from.
struct InheritedNotices : Recorder {};
}  // namespace

TEST(Triggers, NoticesReachHandlersInheritedFromABaseClass) {
    Scene s;
    auto& heir = s.pad->AddComponent<InheritedNotices>();
    // Set after AddComponent has returned, so Awake and OnEnable, which run inside that call,
    // leave no "heir." line.
    heir.journal = &s.journal;
    heir.tag = "heir";
    heir.logFrameCalls = false;
    s.body->SetPosition({3.f, 0.f, 0.f});
    s.Steps(2);
    // The heir joined after the scene's first frame, so its Start falls in the first step's frame
    // and comes before the Enter of that step.
    EXPECT_EQ(Only(s.journal, "heir."), (Journal{"heir.Start", "heir.Enter:mover", "heir.Stay:mover"}));
}
