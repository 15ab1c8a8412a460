// Ground tiles wait lowered and tumbled and fly in as the avatar nears.
#include <glm/gtc/quaternion.hpp>

#include "ElementsScene.h"
#include "game/elements/DisplaceGround.h"

using namespace ElementsTest;
using Ashvale::Levels::DisplaceGround;

namespace {

// Angle of a rotation, in degrees.
float Degrees(const Engine::Quaternion& q) {
    return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(q.w))));
}

}  // namespace

TEST(Ground, FliesInWithTheAvatarsDistance) {
    Scene s({"################", "#S.............#", "################"});
    s.Frames(3);
    auto height = [&](int x) { return s.At("NormalGround2", x, 1)->transform().position().y; };
    // From the start at x = 1: in place within 2.5, following the distance
    // up to 5, lowered beyond.
    EXPECT_NEAR(height(2), 0.f, 1e-4f);
    EXPECT_NEAR(height(3), 0.f, 1e-4f);
    EXPECT_NEAR(height(4), -0.8f, 1e-4f);
    EXPECT_NEAR(height(5), -2.4f, 1e-4f);
    EXPECT_NEAR(height(6), -4.f, 1e-4f);
    EXPECT_NEAR(height(10), -4.f, 1e-4f) << "beyond the avatar's area";

    s.Steps("RRRR");
    EXPECT_NEAR(height(6), 0.f, 1e-4f);
    EXPECT_NEAR(height(8), -0.8f, 1e-4f);
    EXPECT_NEAR(height(9), -2.4f, 1e-4f);
    EXPECT_NEAR(height(10), -4.f, 1e-4f);
    // Tiles behind follow the distance the same way while the area covers them.
    EXPECT_NEAR(height(2), -0.8f, 1e-4f);
}

TEST(Ground, PoseFollowsTheDistanceOnTheGroundPlaneOnly) {
    Scene s({"#######", "#S....#", "#######"});
    DisplaceGround& tile = *s.On<DisplaceGround>("NormalGround2", 5, 1);
    const Engine::Vector3 place(5.f, 0.f, 1.f);
    struct Case {
        float distance, height, progress;
    };
    for (const Case& c : {Case{6.f, -4.f, 0.f}, Case{5.f, -4.f, 0.f}, Case{3.75f, -2.f, 0.5f}, Case{2.5f, 0.f, 1.f},
                          Case{2.f, 0.f, 1.f}}) {
        tile.onRange = true;
        // Far above the board: heights do not enter the distance.
        Ashvale::Avatar::AvatarPosition::AVATAR_POSITION = place + Engine::Vector3(0.f, 7.f, c.distance);
        tile.Update();
        EXPECT_NEAR(tile.distance, c.distance, 1e-4f);
        EXPECT_NEAR(tile.transform().position().y, c.height, 1e-4f) << c.distance;
        const Engine::Quaternion expected = glm::slerp(tile.initQuaternion, tile.finalRotation, c.progress);
        EXPECT_NEAR(std::abs(glm::dot(tile.transform().localRotation(), expected)), 1.f, 1e-4f) << c.distance;
    }
    // Out of the area's reach the tile keeps its pose.
    tile.onRange = false;
    Ashvale::Avatar::AvatarPosition::AVATAR_POSITION = place + Engine::Vector3(0.f, 0.f, 4.f);
    tile.Update();
    EXPECT_NEAR(tile.transform().position().y, 0.f, 1e-4f);
}

TEST(Ground, RestingTurnsAreQuarterOrHalfTurnsAboutTheVertical) {
    Scene s({"##########", "#S.......#", "#........#", "##########"});
    int tiles = 0;
    for (DisplaceGround* tile : s.world.FindObjectsOfType<DisplaceGround>()) {
        const std::string& name = tile->gameObject().name();
        const float angle = Degrees(tile->finalRotation);
        if (name.find("Normal") == std::string::npos) {
            EXPECT_NEAR(angle, 0.f, 1e-3f) << name << " ends unturned";
            continue;
        }
        ++tiles;
        const bool allowed = std::abs(angle) < 1e-2f || std::abs(angle - 90.f) < 1e-2f || std::abs(angle - 180.f) < 1e-2f;
        EXPECT_TRUE(allowed) << angle;
        EXPECT_TRUE(Near(tile->finalRotation * Engine::Vector3(0.f, 1.f, 0.f), {0.f, 1.f, 0.f}, 1e-4f))
            << "about the vertical axis";
        // The tumble: integer components over a unit fourth, normalised.
        const Engine::Quaternion q = tile->initQuaternion;
        for (float c : {q.x / q.w, q.y / q.w, q.z / q.w}) {
            EXPECT_NEAR(c, std::round(c), 1e-3f);
            EXPECT_GE(c, -45.f);
            EXPECT_LE(c, 44.f);
        }
    }
    EXPECT_EQ(tiles, 15);
}
