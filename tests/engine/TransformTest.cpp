/*
 * Checks that placing a transform in world space gives the right local values under moved, turned
 * and scaled parents. Each test builds a Nest of three levels and sets the child's world pose,
 * often the same one again after something above has changed. One test allows a small error; the
 * other demands bit-for-bit equality with the inverse of the parent's pose.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/World.h"

using namespace Engine;

namespace {

// Compares bytes because == treats 0 and -0 as equal. It suits types without padding, such as
// these float vectors and quaternions.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Nest {
    // Must stay the first member: members are initialised in declaration order, and each object
    // below needs the world and its own parent.
    World world;
    GameObject& grand = world.CreateGameObject("grand");
    GameObject& parent = world.CreateGameObject("parent", &grand.transform());
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    Nest() {
        grand.transform().SetLocalPosition({1.f, 2.f, 3.f});
        grand.transform().SetLocalRotation(glm::angleAxis(0.7f, glm::normalize(Vector3(0.f, 1.f, 0.3f))));
        parent.transform().SetLocalPosition({-0.5f, 0.25f, 4.f});
        parent.transform().SetLocalScale({2.f, 1.f, 0.5f});
    }
};

}  // namespace

TEST(Transforms, SettingTheSameWorldPositionAgainFollowsWhateverMovedAbove) {
    Nest n;
    Transform& t = n.child.transform();
    const Vector3 target(5.f, -1.f, 2.5f);
    t.SetPosition(target);
    EXPECT_LT(glm::length(t.position() - target), 1e-5f);

    // Each of these changes the parents' pose; the same world position must
    // come to a new local one.
    n.grand.transform().SetLocalPosition({0.f, 7.f, 0.f});
    // The target equals the last one, so a shortcut that skips unchanged world positions would
    // keep a stale local position and fail here.
    t.SetPosition(target);
    EXPECT_LT(glm::length(t.position() - target), 1e-5f) << "a grandparent moved";
    n.parent.transform().SetLocalRotation(glm::angleAxis(1.1f, Vector3(1.f, 0.f, 0.f)));
    t.SetPosition(target);
    EXPECT_LT(glm::length(t.position() - target), 1e-5f) << "the parent turned";
    n.parent.transform().SetLocalScale({1.f, 3.f, 1.f});
    t.SetPosition(target);
    EXPECT_LT(glm::length(t.position() - target), 1e-5f) << "the parent grew";

    GameObject& other = n.world.CreateGameObject("other");
    other.transform().SetLocalPosition({-9.f, 0.f, 1.f});
    t.SetParent(&other.transform(), false);
    t.SetPosition(target);
    EXPECT_LT(glm::length(t.position() - target), 1e-5f) << "a new parent";
}

TEST(Transforms, WorldPlacementMatchesUndoingTheParentsToTheLastBit) {
    Nest n;
    Transform& t = n.child.transform();
    // Plus and minus zero compare equal but may land on different local bits.
    for (const Vector3& p : {Vector3(0.f, 1.f, 2.f), Vector3(-0.f, 1.f, 2.f), Vector3(0.f, 1.f, 2.f),
                             Vector3(3.f, -0.f, -0.f), Vector3(3.f, 0.f, 0.f)}) {
        // The list goes from 0 to -0 and back, so a result remembered for an equal-looking
        // position would be caught by its bits.
        t.SetPosition(p);
        EXPECT_TRUE(SameBits(t.localPosition(), n.parent.transform().InverseTransformPoint(p)))
            << p.x << " " << p.y << " " << p.z;
    }
    // Turning in world space under turned parents.
    const Quaternion q = glm::angleAxis(0.4f, glm::normalize(Vector3(1.f, 1.f, 0.f)));
    t.SetRotation(q);
    EXPECT_TRUE(SameBits(t.localRotation(), glm::inverse(n.parent.transform().rotation()) * q));
    n.grand.transform().SetLocalRotation(glm::angleAxis(-0.3f, Vector3(0.f, 0.f, 1.f)));
    // The same rotation again, but the parent's world rotation has changed through the
    // grandparent, so the local one must be worked out anew.
    t.SetRotation(q);
    EXPECT_TRUE(SameBits(t.localRotation(), glm::inverse(n.parent.transform().rotation()) * q))
        << "after the grandparent turned";
}
