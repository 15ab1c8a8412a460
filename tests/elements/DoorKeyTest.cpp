// Doors and keys on the real "Gameplay" scene: which way a door turns, a key
// carried to its door, and the restore that puts both back.
#include <cmath>

#include "ElementsScene.h"
#include "content/templates/ElementMotion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/elements/Door.h"
#include "game/elements/Key.h"
#include "game/fx/FloatingObjects.h"

using namespace ElementsTest;

namespace {

// One door layout: `name` labels the failure messages, `rows` is the map, and `rotate` is the
// value `Door::rotate` must hold after the scene is built.
struct Orientation {
    const char* name;
    std::vector<std::string> rows;
    bool rotate;
};

}  // namespace

// The door stands at (2, 2) in each map.
TEST(DoorOrientation, TurnsAcrossThePassageItCloses) {
    // A row's index is z and a letter's index is x. So the first map has ground at (2, 1) and (2,
    // 3), the second at (1, 2) and (3, 2). One counting neighbour along x is enough for `rotate`
    // to be false, even with ground along z as well. With no counting neighbour at all, as in the
    // last two maps, it stays true.
    const std::vector<Orientation> cases = {
        {"ground in front and behind", {"S####", "##.##", "##D##", "##.##", "#####"}, true},
        {"ground left and right", {"S####", "#####", "#.D.#", "#####", "#####"}, false},
        {"ground on both axes", {"S####", "##.##", "#.D##", "##.##", "#####"}, false},
        {"ice, pad and flag count", {"S####", "#####", "#TDi#", "#####", "#####"}, false},
        {"the flag's tile counts", {"S####", "#####", "##DE#", "#####", "#####"}, false},
        {"diagonals and two away do not", {"S####", "#.#.#", ".#D#.", "#.#.#", "#####"}, true},
        {"start, hole and wall do not", {"#####", "#####", "#SD #", "#####", "#####"}, true},
    };
    // A new scene is built for each map, since a door's direction depends on the tiles around it.
    for (const Orientation& c : cases) {
        Scene s(c.rows);
        Door* door = s.On<Door>("DoorA", 2, 2);
        ASSERT_NE(door, nullptr) << c.name;
        EXPECT_EQ(door->rotate, c.rotate) << c.name;
        // Despite its name, `rotate` being true goes with the unturned pose, facing +z. When it is
        // false the door faces along x, and the absolute value accepts a quarter turn either way.
        const Engine::Vector3 forward = door->transform().forward();
        if (c.rotate)
            EXPECT_TRUE(Near(forward, {0.f, 0.f, 1.f})) << c.name;
        else
            EXPECT_NEAR(std::abs(forward.x), 1.f, 1e-4f) << c.name << ": turned by a quarter";
        EXPECT_TRUE(s.Blocked(2, 2)) << c.name << ": a closed door blocks its tile";
    }
}

// A corridor along x with a wall on both sides, set up anew for each test. `s` must stay declared
// before `key` and `door`, because members are initialised in that order and both references are
// looked up in the scene. `On` finds an element by cell, so the map and the coordinates have to
// change together.
class DoorAndKey : public ::testing::Test {
protected:
    // The key at x = 2 is picked up first; the door at x = 5 opens when the
    // avatar comes within 1.5 of it.
    Scene s{{"#########", "#Sk..D.E#", "#########"}};
    Key& key = *s.On<Key>("KeyA", 2, 1);
    Door& door = *s.On<Door>("DoorA", 5, 1);

    // Runs frames until the door opens and returns false if it has not after 600 of them, which is
    // ten seconds at 1/60 s.
    bool WaitForDoor() {
        return s.FramesUntil([&] { return door.opened; }, 600);
    }
};

TEST_F(DoorAndKey, KeyRidesAlongThenFliesIntoTheLockAndTheDoorOpens) {
    const Engine::Vector3 keyStart = key.transform().position();
    ASSERT_TRUE(s.Blocked(5, 1));
    s.Steps("R");
    EXPECT_TRUE(key.taked);
    // The key gets its link to the door on pickup; a key never taken still holds null.
    EXPECT_EQ(key.myDoor.get(), &door);
    EXPECT_FALSE(key.GetComponent<Engine::Collider>()->enabled()) << "it cannot be taken twice";
    // It rides beside the avatar at its own height.
    const Engine::Vector3 k = key.transform().position();
    EXPECT_NEAR(k.x, s.Position().x + 0.3f, 1e-3f);
    EXPECT_NEAR(k.z, s.Position().z - 0.3f, 1e-3f);
    EXPECT_NEAR(k.y, keyStart.y, 0.2f);

    // The avatar now stands at x = 3, a distance of 2 from the door. The next step takes it to x =
    // 4, a distance of 1, which is inside the 1.5 limit.
    s.Steps("R");
    EXPECT_FALSE(key.IsFlying()) << "two tiles from the door";
    s.Steps("R");
    EXPECT_TRUE(key.IsFlying()) << "within 1.5 of the door";
    // `taked` means that the key rides with the avatar, not that it was ever picked up, so it
    // drops to false as the flight begins.
    EXPECT_FALSE(key.taked);
    EXPECT_FALSE(key.GetComponent<FloatingObjects>()->enabled());

    // While the key is still on its way the door holds.
    ASSERT_FALSE(door.opened);
    // The door's tile stays in the obstacle list until the key arrives, so this step from x = 4
    // has to end where it began.
    s.Steps("R");
    EXPECT_TRUE(Near(s.Position(), Cell(4, 1))) << "the closed door refuses the step";

    ASSERT_TRUE(WaitForDoor());
    EXPECT_FALSE(s.Blocked(5, 1));
    EXPECT_EQ(key.transform().parent(), &door.keyBone->transform()) << "the key stays in the lock";
    EXPECT_TRUE(Near(key.transform().position(), door.keyBone->transform().position(), 0.011f));
    // The passage runs along x and the avatar came from the left.
    EXPECT_TRUE(Near(key.transform().forward(), {-1.f, 0.f, 0.f}, 1e-4f));
    // The material's `_Open` value has already changed once `opened` is set, while the panels need
    // time to swing. That is why their openness is read only after another second.
    auto* skin = door.gameObject().GetComponentInChildren<Engine::SkinnedMeshRenderer>();
    EXPECT_FLOAT_EQ(skin->material().GetFloat("_Open"), 0.2f);
    s.Seconds(1.f);
    EXPECT_GT(door.gameObject().GetComponentInChildren<Content::DoorPanels>()->openness(), 0.99f) << "panels swung";

    s.Steps("RRR");
    EXPECT_TRUE(Near(s.Position(), Cell(7, 1)));
    EXPECT_TRUE(s.Level().AlreadyWin());
}

TEST_F(DoorAndKey, UndoingMovesNeitherReturnsTheKeyNorClosesTheDoor) {
    s.Steps("R");
    ASSERT_TRUE(key.taked);
    // Stepping back onto the start tile leaves the key riding: its x is 1 + 0.3 = 1.3.
    s.Steps("L");
    EXPECT_TRUE(Near(s.Position(), Cell(1, 1)));
    EXPECT_TRUE(key.taked) << "an undo is no restore";
    EXPECT_NEAR(key.transform().position().x, 1.3f, 1e-3f);

    // The avatar walks to x = 4, waits for the door, then goes back to x = 2. Walking back must
    // not undo the opening either.
    s.Steps("RRR");
    ASSERT_TRUE(WaitForDoor());
    s.Steps("LL");
    EXPECT_TRUE(door.opened);
    EXPECT_FALSE(s.Blocked(5, 1));
}

TEST_F(DoorAndKey, RestoreAfterTheDoorOpenedPutsTheKeyBackAndClosesTheDoor) {
    // The board has to be remembered now, because an opened door leaves the key parented to its
    // bone and the restore must hang it back here.
    Engine::GameObject* board = &key.transform().parent()->gameObject();
    const Engine::Vector3 keyStart = key.initPos;
    s.Steps("RRR");
    ASSERT_TRUE(WaitForDoor());

    GameManager::Get->Restore();
    // `IsPlaying` was also true before the restore, so the log line is what shows that a rewind
    // really ran.
    ASSERT_TRUE(s.FramesUntil([] { return GameManager::Get->IsPlaying; }));
    EXPECT_TRUE(s.log.Contains("Rewind finished"));
    s.Frames(2);
    EXPECT_TRUE(Near(s.Position(), Cell(1, 1))) << Engine::ToString(s.Position());
    EXPECT_FALSE(s.log.Contains("Scene reloaded")) << "the avatar is back on the start tile";

    EXPECT_EQ(key.transform().parent(), &board->transform());
    // Back on its tile; it bobs again since.
    EXPECT_TRUE(Near(key.transform().position(), keyStart, 0.1f)) << Engine::ToString(key.transform().position());
    EXPECT_FALSE(key.taked);
    EXPECT_TRUE(key.GetComponent<Engine::Collider>()->enabled());
    EXPECT_TRUE(key.GetComponent<FloatingObjects>()->enabled());
    EXPECT_FALSE(door.opened);
    // The count is checked instead of `Blocked`, which would also be true if closing the door had
    // entered its tile twice.
    EXPECT_EQ(s.ObstacleCount(5, 1), 1);
    auto* skin = door.gameObject().GetComponentInChildren<Engine::SkinnedMeshRenderer>();
    EXPECT_FLOAT_EQ(skin->material().GetFloat("_Open"), 0.f);
    s.Seconds(1.f);
    EXPECT_LT(door.gameObject().GetComponentInChildren<Content::DoorPanels>()->openness(), 0.01f);

    // The level plays again from the start: the key is taken and opens the door anew.
    s.Steps("RRR");
    ASSERT_TRUE(WaitForDoor());
    EXPECT_FALSE(s.Blocked(5, 1));
}

TEST_F(DoorAndKey, RestoreDuringTheFlightLeavesTheClosedDoorAlone) {
    s.Steps("RRR");
    ASSERT_TRUE(key.IsFlying());
    // Invoking the event directly runs the reset without the avatar's rewind. No frame passes
    // before the next checks, so the key must be back exactly and its flight ended within this
    // call.
    GameManager::Get->StartGame.Invoke();
    EXPECT_FALSE(key.IsFlying());
    EXPECT_TRUE(Near(key.transform().position(), key.initPos));
    EXPECT_FALSE(door.opened);
    EXPECT_EQ(s.ObstacleCount(5, 1), 1) << "no second obstacle entry";
    // A flight left running would have time here to reach the lock, open the door and remove its
    // obstacle.
    s.Seconds(2.f);
    EXPECT_FALSE(door.opened) << "the flight has ended for good";
    EXPECT_TRUE(s.log.Count("Obstacle to remove not found") == 0);
}

TEST_F(DoorAndKey, RestoreWithAKeyNeverTakenChangesNothing) {
    const Engine::Vector3 before = key.transform().position();
    GameManager::Get->StartGame.Invoke();
    EXPECT_TRUE(Near(key.transform().position(), key.initPos));
    // The key may have drifted a little from `initPos` while floating, so the reset is allowed a
    // small shift.
    EXPECT_NEAR(glm::length(key.transform().position() - before), 0.f, 0.05f);
    EXPECT_EQ(key.myDoor.get(), nullptr);
    EXPECT_FALSE(door.opened);
    EXPECT_EQ(s.ObstacleCount(5, 1), 1);
}

TEST(DoorsAndKeys, EachKeyOpensOnlyTheDoorOfItsOwnLink) {
    // Key A, key B, door B, door A, then the flag.
    Scene s({"##########", "#SkbBD..E#", "##########"});
    Key& keyA = *s.On<Key>("KeyA", 2, 1);
    Key& keyB = *s.On<Key>("KeyB", 3, 1);
    Door& doorB = *s.On<Door>("DoorB", 4, 1);
    Door& doorA = *s.On<Door>("DoorA", 5, 1);
    EXPECT_NE(keyA.linkIndex, keyB.linkIndex);
    EXPECT_EQ(doorA.linkIndex, keyA.linkIndex);
    EXPECT_EQ(doorB.linkIndex, keyB.linkIndex);

    // At x = 3 door B is 1 away and door A is 2 away, so only key B may fly. The next step, to x =
    // 4, brings door A within reach.
    s.Steps("RR");
    EXPECT_EQ(keyA.myDoor.get(), &doorA);
    EXPECT_EQ(keyB.myDoor.get(), &doorB);
    ASSERT_TRUE(s.FramesUntil([&] { return doorB.opened; }));
    EXPECT_FALSE(doorA.opened) << "key A is two tiles from its door";
    EXPECT_TRUE(keyA.taked);
    s.Steps("R");
    EXPECT_TRUE(Near(s.Position(), Cell(4, 1))) << "through the open door B";
    ASSERT_TRUE(s.FramesUntil([&] { return doorA.opened; }));
    s.Steps("RRRR");
    EXPECT_TRUE(Near(s.Position(), Cell(8, 1)));
    EXPECT_TRUE(s.Level().AlreadyWin());
}

TEST(KeyTurn, ReachesTheTargetFacingFromAnyFacing) {
    const Engine::Vector3 target(0.f, 0.f, -1.f);
    // The starts are exactly opposite, a quarter turn away, oblique, and already on target.
    // Opposite directions leave the plane of the turn undefined, so that start needs its own case;
    // the last one takes no steps.
    for (const Engine::Vector3& start : {Engine::Vector3(0.f, 0.f, 1.f), Engine::Vector3(1.f, 0.f, 0.f),
                                         Engine::Vector3(-0.6f, 0.f, 0.8f), Engine::Vector3(0.f, 0.f, -1.f)}) {
        Engine::Vector3 f = start;
        int steps = 0;
        // The cap of 1000 makes a turn that never arrives fail the test instead of hanging it.
        while (!Engine::NearlyEqual(f, target) && steps < 1000) {
            f = glm::normalize(Key::TurnStep(f, target, 0.05f));
            ++steps;
        }
        EXPECT_TRUE(Engine::NearlyEqual(f, target)) << "from " << Engine::ToString(start);
        EXPECT_LT(steps, 200) << "from " << Engine::ToString(start);
    }
}

// The turn keeps one pace: a key facing almost exactly away from its lock
// turns in as many steps as one facing exactly away, so a flight lasts as
// long whatever tiny spin the key had left.
TEST(KeyTurn, TurnsAtOnePaceFromAnyFacing) {
    const Engine::Vector3 target(0.f, 0.f, -1.f);
    struct Start {
        Engine::Vector3 forward;
        float degrees;  // away from the target
    };
    // The two starts beside the exact opposite are off by less than 0.01 degrees, so 180 serves
    // for them too.
    for (const Start& start : {Start{{0.f, 0.f, 1.f}, 180.f}, Start{{1e-6f, 0.f, 1.f}, 180.f},
                               Start{{-1e-4f, 0.f, 1.f}, 180.f}, Start{{1.f, 0.f, 0.f}, 90.f},
                               Start{{0.7071f, 0.f, -0.7071f}, 45.f}}) {
        Engine::Vector3 f = glm::normalize(start.forward);
        int steps = 0;
        while (!Engine::NearlyEqual(f, target) && steps < 1000) {
            // The result is fed back without normalising, so `TurnStep` itself has to keep the
            // vector usable from step to step.
            f = Key::TurnStep(f, target, 0.05f);
            ++steps;
        }
        // At 0.05 radians a step, 180 degrees takes 3.1416 / 0.05 = 62.8, rounded up to 63 steps;
        // 90 degrees takes 32 and 45 takes 16. One step either way is allowed for rounding and for
        // the tolerance of the comparison.
        const int expected = static_cast<int>(std::ceil(glm::radians(start.degrees) / 0.05f));
        EXPECT_NEAR(steps, expected, 1) << "from " << Engine::ToString(start.forward);
    }
}
