// The avatar's pose follows its animator, its position is published every
// frame, and the teleport lockout and the start-position check after a
// restore.
#include "AvatarScene.h"
#include "content/avatar/AvatarPose.h"
#include "game/elements/AvatarPosition.h"
#include "game/level/MapGenerator.h"

using namespace AvatarTest;
using Ashvale::Avatar::AvatarPosition;
using Engine::Vector3;

namespace {
const std::vector<std::string> kRoom = {
    "######",
    "#S...#",
    "#....#",
    "######",
};

Engine::Transform& Model(Scene& s) { return *s.Avatar().transform().Find("Model"); }
}  // namespace

TEST(AvatarPoseScene, PoseFollowsTheAnimatorState) {
    Scene s(kRoom);
    const Vector3 rest(0.f);  // the model's place in the template
    auto& anim = s.Anim();
    // The avatar stands still, so its own check would call it idle again:
    // the state is set anew every frame, as a walk keeps it.
    auto frame = [&](int state) {
        anim.SetInteger("State", state);
        s.Frames(1);
    };
    // Walking bobs the body up; a slide leans it back without the bob.
    float highest = -1.f;
    for (int i = 0; i < 30; ++i) {
        frame(1);
        highest = std::max(highest, Model(s).localPosition().y - rest.y);
    }
    EXPECT_GT(highest, 0.02f);
    anim.SetBool("slide", true);
    frame(1);
    frame(1);
    EXPECT_FLOAT_EQ(Model(s).localPosition().y, rest.y);
    EXPECT_LT(glm::dot(Model(s).up(), Vector3(0, 0, 1)), -0.1f) << "leans back";
    anim.SetBool("slide", false);
    // Game over slumps the child forward and down.
    for (int i = 0; i < 60; ++i) frame(5);
    EXPECT_LT(Model(s).localPosition().y, rest.y);
    EXPECT_GT(glm::dot(Model(s).up(), Vector3(0, 0, 1)), 0.3f);
    // Celebrating jumps.
    highest = -1.f;
    for (int i = 0; i < 40; ++i) {
        frame(2);
        highest = std::max(highest, Model(s).localPosition().y - rest.y);
    }
    EXPECT_GT(highest, 0.1f);
}

TEST(AvatarPositionScene, PositionIsPublishedEveryFrame) {
    Scene s(kRoom);
    EXPECT_TRUE(Near(AvatarPosition::AVATAR_POSITION, Vector3(1, 0, 1)));
    s.Press('R');
    s.Frames(30);
    EXPECT_NEAR(AvatarPosition::AVATAR_POSITION.x, s.Position().x, 0.05f);
    EXPECT_GT(AvatarPosition::AVATAR_POSITION.x, 1.2f);
    s.Release();
}

TEST(AvatarPositionScene, TeleportLockoutEndsHalfASecondLaterOrWithARestart) {
    Scene s(kRoom);
    auto* owner = s.world.Find("Systems")->GetComponent<Ashgrove::Core::InputSystem>();
    AvatarPosition::CanTeleporter = false;
    owner->StartRoutine(AvatarPosition::Teleporter());
    s.Frames(27);
    EXPECT_FALSE(AvatarPosition::CanTeleporter);
    s.Frames(5);
    EXPECT_TRUE(AvatarPosition::CanTeleporter);
    AvatarPosition::CanTeleporter = false;
    AvatarPosition::Restart();
    EXPECT_TRUE(AvatarPosition::CanTeleporter);
}

TEST(RestoreScene, AvatarFarFromTheStartReloadsTheLevel) {
    struct Case {
        float offset;
        bool reload;
    };
    for (const Case& c : {Case{0.f, false}, Case{0.4f, false}, Case{0.45f, true}, Case{2.f, true}}) {
        Scene s(kRoom);
        AvatarPosition::AVATAR_POSITION = MapGenerator::Get->StartPosition() + Vector3(c.offset, 0, 0);
        GameManager::Get->CheckAvatarStartPosition();
        EXPECT_EQ(s.world.sceneLoadPending(), c.reload) << c.offset;
        EXPECT_EQ(s.log.Contains("Scene reloaded because avatar was to far from start position: "), false);
        bool warned = false;
        for (auto& t : s.log.Texts())
            if (t.rfind("Scene reloaded because avatar was to far from start position: ", 0) == 0) warned = true;
        EXPECT_EQ(warned, c.reload) << c.offset;
    }
}
