/*
 * Drives coroutine routines frame by frame and checks when each wait lets them go on. Host's
 * routines append to a log or store a time, and the tests compare that with what StartRoutine and
 * each RunFrame should have caused. A routine runs up to its first wait inside StartRoutine; after
 * that only frames move it, so each test controls time fully through the frame length it passes.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace Engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Host : Component {
    std::vector<std::string> log;
    bool ready = false;

    Routine Steps() {
        log.push_back("first pass");
        co_await WaitNextFrame();
        log.push_back("after a frame");
        co_await WaitSeconds(0.5f);
        log.push_back("after 0.5 s");
    }
    // Waits in scaled time but records the unscaled clock, so a test can see how long the pause
    // held it up. The pointer is written on resumption and must still be valid then.
    Routine Scaled(double* doneAt) {
        co_await WaitSeconds(1.f);
        *doneAt = world().time().unscaledTime;
    }
    Routine Real(double* doneAt) {
        co_await WaitRealSeconds(1.f);
        *doneAt = world().time().unscaledTime;
    }
    Routine Inner() {
        log.push_back("inner begins");
        co_await WaitSeconds(0.1f);
        log.push_back("inner ends");
    }
    Routine Outer() {
        co_await Inner();
        log.push_back("outer resumes");
    }
    // Needs ready to turn true and then false again; each change is noticed by a later frame, not
    // by the assignment.
    Routine Gate() {
        co_await WaitUntil([this] { return ready; });
        log.push_back("gate open");
        co_await WaitWhile([this] { return ready; });
        log.push_back("gate closed");
    }
    // Has no end of its own, so whatever stops it must come from outside.
    Routine Forever() {
        for (;;) {
            co_await WaitNextFrame();
            log.push_back("tick");
        }
    }
};

Host& MakeHost(World& world, const char* name = "host") { return world.CreateGameObject(name).AddComponent<Host>(); }

// Runs about seconds / frame frames; frame must be positive. The 1e-6 absorbs rounding in the sum:
// for 0.1 s at 1/60 the sixth step brings t to about 0.1, which must not count as still below it.
void RunFor(World& world, float seconds, float frame = kFrame) {
    for (float t = 0; t < seconds - 1e-6f; t += frame) world.RunFrame(frame);
}

}  // namespace

TEST(Routines, FirstPassRunsInsideTheStartCall) {
    World world;
    Host& h = MakeHost(world);
    h.StartRoutine(h.Steps());
    EXPECT_EQ(h.log, std::vector<std::string>{"first pass"});
    world.RunFrame(kFrame);
    EXPECT_EQ(h.log.back(), "after a frame");
    // The half second began in the frame above, so 0.45 s falls short and the next 0.1 s passes
    // it.
    RunFor(world, 0.45f);
    EXPECT_EQ(h.log.size(), 2u) << "0.5 s have not gone by";
    RunFor(world, 0.1f);
    EXPECT_EQ(h.log.back(), "after 0.5 s");
}

TEST(Routines, ScaledWaitsStandStillAtTimeScaleZeroWhileRealWaitsGoOn) {
    World world;
    Host& h = MakeHost(world);
    double scaledDone = -1, realDone = -1;
    h.StartRoutine(h.Scaled(&scaledDone));
    h.StartRoutine(h.Real(&realDone));
    Time::SetTimeScale(0.f);
    RunFor(world, 2.f);
    EXPECT_LT(scaledDone, 0) << "game time stood still";
    EXPECT_NEAR(realDone, 1.0, 2 * kFrame);
    Time::SetTimeScale(1.f);
    RunFor(world, 1.1f);
    // Two frozen seconds plus one second of game time give 3.0 on the unscaled clock, give or take
    // two frames.
    EXPECT_NEAR(scaledDone, 3.0, 2 * kFrame);
}

TEST(Routines, NestedRoutineRunsToItsEndBeforeTheOuterResumes) {
    World world;
    Host& h = MakeHost(world);
    h.StartRoutine(h.Outer());
    EXPECT_EQ(h.log, std::vector<std::string>{"inner begins"});
    RunFor(world, 0.2f);
    EXPECT_EQ(h.log, (std::vector<std::string>{"inner begins", "inner ends", "outer resumes"}));
}

TEST(Routines, ConditionWaitsAreCheckedEachFrame) {
    World world;
    Host& h = MakeHost(world);
    h.StartRoutine(h.Gate());
    RunFor(world, 0.1f);
    EXPECT_TRUE(h.log.empty());
    h.ready = true;
    world.RunFrame(kFrame);
    EXPECT_EQ(h.log, std::vector<std::string>{"gate open"});
    h.ready = false;
    world.RunFrame(kFrame);
    EXPECT_EQ(h.log.back(), "gate closed");
}

TEST(Routines, OwnershipEndsThem) {
    struct Case {
        const char* what;
        std::function<void(World&, Host&, RoutineHandle)> end;
    };
    const Case cases[] = {
        {"stopped by handle", [](World&, Host& h, RoutineHandle r) { h.StopRoutine(r); }},
        {"stop all", [](World&, Host& h, RoutineHandle) { h.StopAllRoutines(); }},
        {"object deactivated", [](World&, Host& h, RoutineHandle) { h.gameObject().SetActive(false); }},
        {"owner destroyed", [](World& w, Host& h, RoutineHandle) { w.Destroy(&h.gameObject()); }},
    };
    for (const Case& c : cases) {
        World world;
        Host& h = MakeHost(world);
        RoutineHandle r = h.StartRoutine(h.Forever());
        // One case destroys the host, after which h dangles; the Ref then reads as null and guards
        // the later use of h.
        Ref<Host> alive(h);
        world.RunFrame(kFrame);
        ASSERT_EQ(h.log.size(), 1u) << c.what;
        c.end(world, h, r);
        RunFor(world, 0.1f);
        EXPECT_EQ(world.routines().RunningCount(), 0u) << c.what;
        if (alive) {
            EXPECT_EQ(h.log.size(), 1u) << c.what;
            // This matters for the deactivated case: waking the object must not revive its
            // routine.
            h.gameObject().SetActive(true);
            world.RunFrame(kFrame);
            EXPECT_EQ(h.log.size(), 1u) << c.what << ": a stopped routine does not come back";
        }
    }
}
