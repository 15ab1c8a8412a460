// The whole board at a glance: framed for any window shape when a level
// starts, and again while the overview control is held; floor tiles that
// have not flown in show where they will land.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ThemeScene.h"
#include "content/templates/ElementMotion.h"
#include "engine/input/Devices.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/render/Renderer.h"
#include "game/elements/DisplaceGround.h"
#include "game/fx/BoardOverview.h"
#include "game/fx/TrackingCamera.h"

namespace {
using Engine::Vector3;

// Checks the camera pose that shows a whole board, first as plain geometry and then in a running
// theme scene. ExpectFramed asks FramingPosition for an eye point and projects the corners of the
// board's box by hand, to see that they fit without much room to spare. The scene tests read the
// overview's weight, 1 for the whole board and 0 for the following camera, after set numbers of
// frames. Tests that judge a control by the weight first let the opening view run out, or the
// weight would be 1 without any control held.
struct Framing {
    int columns, rows;
    float aspect;
};

// Every corner of the box inside the view, and the view no wider than needed.
void ExpectFramed(const Framing& f) {
    // The box reaches half a unit beyond the first and last cell: 7 by 5 spans x from -0.5 to 6.5
    // and z from -0.5 to 4.5.
    const Vector3 min(-0.5f, 0.f, -0.5f), max(f.columns - 0.5f, 1.f, f.rows - 0.5f);
    const float pitch = 62.f, fov = 50.f;
    Vector3 look;
    // The call also writes the point it looks at into look, so the view axes can only be built
    // after it.
    const Vector3 eye = BoardOverview::FramingPosition(min, max, pitch, fov, f.aspect, look);
    const Vector3 forward = glm::normalize(look - eye);
    const Vector3 right = glm::normalize(glm::cross(Vector3(0.f, 1.f, 0.f), forward));
    const Vector3 up = glm::cross(forward, right);
    // Half extents of the view at depth 1. For 50 degrees tanV is about 0.466, and at 16:9 tanH is
    // about 0.829.
    const float tanV = std::tan(glm::radians(fov) * 0.5f), tanH = tanV * f.aspect;
    float widest = 0.f;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick min or max per axis, so each corner comes once: i = 5 is max x,
        // min y, max z.
        const Vector3 c(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
        const Vector3 v = c - eye;
        const float z = glm::dot(v, forward);
        // A corner behind the eye would also give small values below, because abs drops the sign,
        // so the depth is checked before the division.
        ASSERT_GT(z, 0.f);
        // Divided by depth and half extent, 1 is the edge of the view on either axis.
        const float x = std::abs(glm::dot(v, right)) / z / tanH, y = std::abs(glm::dot(v, up)) / z / tanV;
        EXPECT_LE(x, 1.001f) << f.columns << "x" << f.rows << " at " << f.aspect;
        EXPECT_LE(y, 1.001f) << f.columns << "x" << f.rows << " at " << f.aspect;
        widest = std::max({widest, x, y});
    }
    // An eye far away would pass all the corner checks; this bound makes at least one corner come
    // close to an edge.
    EXPECT_GT(widest, 0.9f) << "the board fills the frame";
}

class Overview : public FxTest::ThemeSceneTest {
protected:
    // Both lookups are dereferenced unchecked, so the scene must hold a "Main Camera" that carries
    // a BoardOverview.
    BoardOverview& Of() const { return *scene->world.Find("Main Camera")->GetComponent<BoardOverview>(); }
};

}  // namespace

TEST(OverviewFraming, FitsEveryBoardInLandscapeAndPortrait) {
    for (const Framing& f : {Framing{7, 5, 16.f / 9.f}, Framing{13, 13, 16.f / 9.f}, Framing{13, 13, 9.f / 16.f},
                             Framing{13, 5, 9.f / 16.f}, Framing{5, 13, 16.f / 9.f}, Framing{9, 9, 1.f}})
        ExpectFramed(f);
}

TEST_F(Overview, TheLevelOpensOnTheWholeBoardThenTheCameraFollows) {
    ASSERT_TRUE(Of().boardKnown());
    EXPECT_EQ(Of().weight(), 1.f);
    scene->Frames(60);
    EXPECT_EQ(Of().weight(), 1.f) << "still showing the board after a second";
    // Together with the first 60 this makes 180 frames, the same wait the tests below use before
    // they expect a weight of 0.
    scene->Frames(120);
    EXPECT_EQ(Of().weight(), 0.f);
}

TEST_F(Overview, HoldingTabShowsTheBoardAgainUntilItIsLetGo) {
    scene->Frames(180);
    ASSERT_EQ(Of().weight(), 0.f);
    // Taken at weight 0, so it is the tracking camera's own pose: the overview must move away from
    // it and later return to it.
    const Vector3 follow = scene->world.Find("Main Camera")->transform().position();
    keyboard->SetKey("tab", true);
    scene->Frames(30);
    EXPECT_EQ(Of().weight(), 1.f);
    EXPECT_GT(glm::distance(scene->world.Find("Main Camera")->transform().position(), follow), 0.5f)
        << "moved to the pose that frames the board";
    keyboard->SetKey("tab", false);
    scene->Frames(60);
    EXPECT_EQ(Of().weight(), 0.f);
    // Back where the tracking camera keeps it: the overview leaves no trace.
    EXPECT_LT(glm::distance(scene->world.Find("Main Camera")->transform().position(), follow), 1e-3f);
}

TEST_F(Overview, TilesStillBelowShowWhereTheyWillLand) {
    int waiting = 0, landed = 0;
    for (Content::LandingMark* mark : scene->world.FindObjectsOfType<Content::LandingMark>(true)) {
        ASSERT_TRUE(mark->tile);
        // A tile less than 0.06 under its resting height already counts as landed and must have
        // its mark switched off.
        const bool below = mark->tile->transform().position().y < mark->restHeight - 0.06f;
        if (below) {
            ++waiting;
            // This also needs the mark's parents to be active, so the mark is really on show. The
            // other branch asks for the mark's own flag.
            EXPECT_TRUE(mark->gameObject().activeInHierarchy());
            const Vector3 at = mark->transform().position();
            EXPECT_NEAR(at.y, mark->restHeight, 0.02f) << "at the resting place, not with the sunk tile";
            EXPECT_NEAR(at.x, mark->tile->transform().position().x, 1e-4f);
        } else {
            ++landed;
            EXPECT_FALSE(mark->gameObject().activeSelf()) << "a tile in place needs no mark";
        }
    }
    // Without any marks the loop would check nothing and still pass.
    EXPECT_GT(waiting + landed, 0);
}

// The north button is the hint's; the overview answers its own chosen key and
// pad button, Space, and the right shoulder while no command has taken it.
TEST_F(Overview, OnlyTheOverviewsOwnControlsShowTheBoard) {
    using Ashgrove::Core::ControlBindings;
    using Ashgrove::Core::ControlCommand;
    Engine::Gamepad& pad = Engine::Devices::AddGamepad();
    ControlBindings defaults, rebound, shoulderTaken;
    rebound.SetKey(ControlCommand::Overview, "o");
    rebound.SetPad(ControlCommand::Overview, "rightStickPress");
    shoulderTaken.SetPad(ControlCommand::Hint, "rightShoulder");
    struct Case {
        const char* name;
        // Held by reference, so the binding sets are declared before the table and live as long as
        // it does.
        const ControlBindings& bindings;
        std::function<void(bool)> hold;
        bool shows;
    };
    const Case cases[] = {
        {"north button", defaults, [&](bool on) { pad.buttonNorth.Set(on); }, false},
        {"left shoulder", defaults, [&](bool on) { pad.leftShoulder.Set(on); }, true},
        {"right shoulder", defaults, [&](bool on) { pad.rightShoulder.Set(on); }, true},
        {"right shoulder given to the hint", shoulderTaken, [&](bool on) { pad.rightShoulder.Set(on); }, false},
        {"tab", defaults, [&](bool on) { keyboard->SetKey("tab", on); }, true},
        {"space", rebound, [&](bool on) { keyboard->SetKey("space", on); }, true},
        {"tab after rebinding", rebound, [&](bool on) { keyboard->SetKey("tab", on); }, false},
        {"rebound key", rebound, [&](bool on) { keyboard->SetKey("o", on); }, true},
        {"left shoulder after rebinding", rebound, [&](bool on) { pad.leftShoulder.Set(on); }, false},
        {"rebound button", rebound, [&](bool on) { pad.Button("rightStickPress")->Set(on); }, true},
    };
    for (const Case& c : cases) {
        // Lets the release from the case before take effect, so that a control still held cannot
        // make this case pass.
        scene->Frames(1);
        EXPECT_FALSE(BoardOverview::ControlsHeld(c.bindings)) << c.name << ": nothing held yet";
        c.hold(true);
        scene->Frames(1);
        EXPECT_EQ(BoardOverview::ControlsHeld(c.bindings), c.shows) << c.name;
        c.hold(false);
    }
}

TEST_F(Overview, TheHintButtonLeavesTheCameraOnTheChildWhileTheShoulderShowsTheBoard) {
    Engine::Gamepad& pad = Engine::Devices::AddGamepad();
    scene->Frames(180);
    ASSERT_EQ(Of().weight(), 0.f);
    pad.buttonNorth.Set(true);
    scene->Frames(30);
    EXPECT_EQ(Of().weight(), 0.f) << "the north button asks for a hint only";
    pad.buttonNorth.Set(false);
    pad.leftShoulder.Set(true);
    scene->Frames(30);
    EXPECT_EQ(Of().weight(), 1.f);
    pad.leftShoulder.Set(false);
    scene->Frames(60);
    EXPECT_EQ(Of().weight(), 0.f);
}
