#pragma once
// A bare world driven at 1/60 s for the presentation components, with the
// game clock readable as the components read it.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace FxTest {

class WorldTest : public ::testing::Test {
protected:
    WorldTest() { Engine::Log::SetEchoToStderr(false); }

    void Frame() { world.RunFrame(1.f / 60.f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    double Clock() const { return world.time().time; }

    Engine::World world;
};

}  // namespace FxTest
