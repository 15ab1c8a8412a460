// What a camera can see: a renderer's box against the view frustum, and the
// corners of an interface rectangle projected to the screen.
#include <gtest/gtest.h>

#include "FxFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/fx/CameraEx.h"
#include "game/fx/RendererExtensions.h"

namespace {
using Engine::GameObject;
using Engine::Vector3;

// The tests put boxes and panels at computed places before a camera at the origin and ask which of
// them it sees. Screen size and field of view are fixed, so the edge of the view at a given depth
// can be worked out and objects set just inside or outside it. The cube spans half a unit each way
// from its centre, so an object's scale is also its size in world units.
std::shared_ptr<Engine::Mesh> UnitCube() {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "TestCube";
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) mesh->positions.push_back({x, y, z});
    mesh->indices = {0, 1, 2};
    return mesh;
}

class VisibilityTest : public FxTest::WorldTest {
protected:
    // HalfWidthAt repeats this 1280 by 720 screen in its aspect ratio, so the two have to change
    // together.
    VisibilityTest() {
        Engine::UiScreen::SetSize(1280.f, 720.f);
        GameObject& go = world.CreateGameObject("Camera");
        camera = &go.AddComponent<Engine::Camera>();
        camera->fieldOfView = 60.f;
        // At the origin looking along +z.
    }
    // The mesh stays a unit cube and the scale is put on the transform, so the visibility check
    // has to use the box in world space.
    Engine::MeshRenderer& Box(Vector3 at, Vector3 scale = Vector3(1.f)) {
        GameObject& go = world.CreateGameObject("Box");
        go.transform().SetPosition(at);
        go.transform().SetLocalScale(scale);
        auto& r = go.AddComponent<Engine::MeshRenderer>();
        r.mesh = UnitCube();
        return r;
    }
    Engine::RectTransform& Rect(Vector3 at, Engine::Vector2 size) {
        GameObject& go = world.CreateGameObject("Panel");
        go.transform().SetPosition(at);
        auto& rt = go.AddComponent<Engine::RectTransform>();
        rt.sizeDelta = size;
        return rt;
    }
    // Half the width the camera sees at `depth`.
    float HalfWidthAt(float depth) const {
        // The field of view is vertical, so the half height is tan(30°) times the depth and the
        // aspect ratio widens it. At depth 10 that is 0.577 * 10 * 1.778, about 10.26.
        return std::tan(glm::radians(camera->fieldOfView * 0.5f)) * depth * (1280.f / 720.f);
    }

    Engine::Camera* camera = nullptr;
};

struct BoxCase {
    const char* name;
    Vector3 at;
    bool visible;
};

class BoxVisibility : public VisibilityTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxVisibility, TheWorldBoxMeetsTheFrustum) {
    EXPECT_EQ(CameraEx::IsObjectVisible(*camera, Box(GetParam().at)), GetParam().visible);
}

// At depth 5 the view reaches about 5.1 to the side and 2.9 up, so an offset of 40 is far outside.
// The last box spans z from -0.3 to 0.7, with its centre in front of the camera and its back
// behind it. The near and far planes are the camera's defaults.
INSTANTIATE_TEST_SUITE_P(
    Places, BoxVisibility,
    ::testing::Values(BoxCase{"Ahead", {0.f, 0.f, 5.f}, true}, BoxCase{"Behind", {0.f, 0.f, -5.f}, false},
                      BoxCase{"FarLeft", {-40.f, 0.f, 5.f}, false}, BoxCase{"FarAbove", {0.f, 40.f, 5.f}, false},
                      BoxCase{"BeyondFarClip", {0.f, 0.f, 260.f}, false},
                      BoxCase{"StraddlesTheNearPlane", {0.f, 0.f, 0.2f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VisibilityTest, ABoxPartlyInsideTheSideCountsAndScaleIsHonoured) {
    // The centre lies outside the right edge, but the stretched box reaches in.
    const float edge = HalfWidthAt(10.f);
    // The edge is at about 10.26 and the centre at 12.26. The unit box begins at 11.76 and stays
    // outside, while the one stretched to 5 begins at 9.76 and reaches in.
    EXPECT_FALSE(CameraEx::IsObjectVisible(*camera, Box({edge + 2.f, 0.f, 10.f})));
    EXPECT_TRUE(CameraEx::IsObjectVisible(*camera, Box({edge + 2.f, 0.f, 10.f}, {5.f, 1.f, 1.f})));
}

TEST_F(VisibilityTest, ARendererWithoutAMeshIsNotVisible) {
    Engine::MeshRenderer& r = Box({0.f, 0.f, 5.f});
    // The box stands where a unit cube is visible, so the missing mesh alone decides the result.
    r.mesh.reset();
    EXPECT_FALSE(CameraEx::IsObjectVisible(*camera, r));
}

struct RectCase {
    const char* name;
    float xInHalfWidths;  // centre, in half widths of the view at depth 10
    float sizeInHalfWidths;
    int corners;
};

class RectCorners : public VisibilityTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectCorners, CountsTheCornersProjectedOntoTheScreen) {
    const float h = HalfWidthAt(10.f);
    const float size = GetParam().sizeInHalfWidths * h;
    // The height is a fifth of the width, so even the widest case stays within the top and bottom
    // of the view and the sides alone decide the count.
    Engine::RectTransform& rt = Rect({GetParam().xInHalfWidths * h, 0.f, 10.f}, {size, size * 0.2f});
    const int expected = GetParam().corners;
    EXPECT_EQ(RendererExtensions::CountCornersVisibleFrom(rt, *camera), expected);
    EXPECT_EQ(RendererExtensions::IsFullyVisibleFrom(rt, *camera), expected == 4);
    EXPECT_EQ(RendererExtensions::IsVisibleFrom(rt, *camera), expected > 0);
}

INSTANTIATE_TEST_SUITE_P(Rects, RectCorners,
                         ::testing::Values(RectCase{"Inside", 0.f, 0.5f, 4}, RectCase{"OverTheRightEdge", 1.f, 0.5f, 2},
                                           RectCase{"OverTheLeftEdge", -1.f, 0.5f, 2},
                                           RectCase{"Off", 3.f, 0.5f, 0}, RectCase{"LargerThanTheView", 0.f, 2.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VisibilityTest, TheRectanglesTransformTurnsItsCorners) {
    // Turned edge-on a quarter turn about y, the rectangle's corners lie along z.
    const float h = HalfWidthAt(10.f);
    Engine::RectTransform& rt = Rect({h, 0.f, 10.f}, {1.f, 1.f});
    EXPECT_EQ(RendererExtensions::CountCornersVisibleFrom(rt, *camera), 2);
    rt.transform().SetRotation(Engine::EulerDegrees(0.f, 90.f, 0.f));
    // After the turn the corners share x at about 5.13 and lie at depths 9.5 and 10.5. The half
    // width there is about 9.75 and 10.78, so the four of them are inside.
    rt.transform().SetPosition({h * 0.5f, 0.f, 10.f});
    EXPECT_EQ(RendererExtensions::CountCornersVisibleFrom(rt, *camera), 4);
}

}  // namespace
