// A paused level must come to rest: the window skips a frame only when the
// prepared picture is the same as the last one, so anything that still moves
// at time scale 0 (floating props, flickering lights, the camera) keeps the
// renderer drawing a frozen game at full cost.
#include <gtest/gtest.h>

#include <set>

#include "MenuScene.h"
#include "engine/render/DrawList.h"
#include "engine/core/Hash.h"
#include "engine/render/ShaderGlobals.h"
#include "game/ui/LevelMenuMgr.h"

using Ashgrove::Level::UI::LevelMenuMgr;
using MenuTest::Scene;

namespace {

// What the renderer compares between frames: the prepared draw list and the
// avatar's position handed to the shaders.
struct PictureWatch {
    Engine::DrawListBuilder builder;
    Engine::DrawList list;

    uint64_t Picture(Engine::World& world) {
        builder.Build(world, 16.f / 9.f, list);
        Engine::Hasher h;
        h.Add(list.Signature());
        h.Add(Engine::Shader::GetGlobalVector("_AVATARposition"));
        return h.value();
    }
    // How many different pictures `frames` frames show.
    size_t Distinct(Scene& s, int frames) {
        std::set<uint64_t> seen;
        for (int i = 0; i < frames; ++i) {
            s.Frames(1);
            seen.insert(Picture(s.world));
        }
        return seen.size();
    }
};

}  // namespace

TEST(PausedStillness, RunningLevelKeepsItsAmbientMotion) {
    Scene s;
    PictureWatch watch;
    // The props float and the lights flicker while the game runs.
    EXPECT_GT(watch.Distinct(s, 30), 20u);
}

TEST(PausedStillness, PausedLevelShowsOnePictureOnceSettled) {
    Scene s;
    s.Frames(30);
    LevelMenuMgr::Get()->OpenPause();
    ASSERT_EQ(Engine::Time::timeScale(), 0.f);
    PictureWatch watch;
    // The pause panel may still fade in; the board behind it does not move.
    s.Frames(120);
    EXPECT_EQ(watch.Distinct(s, 120), 1u);
}
