/*
 * Pins down the order in which a World calls its components, routines, tweens and hooks, and when
 * objects enter and leave that order. Recorders and small helper components append a line to a
 * shared Journal at each call, and the tests compare the lines after running frames by hand. Most
 * setups run a first frame and clear the journal, so that Start does not mix with what is
 * measured. The time scale and the execution order table are set through static calls, outside any
 * one World.
 */
#include <gtest/gtest.h>

#include "engine/core/ExecutionOrder.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/Recorder.h"

using namespace Engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Records the steps of the frame that are not component calls.
struct FrameProbe : Component {
    // Has to be set before the first frame, since the routines begun in Start write through it
    // unchecked.
    Journal* journal = nullptr;
    // Each routine waits before it writes, so starting it leaves no line; a line means that the
    // loop reached that point and resumed it.
    Routine Fixed() {
        for (;;) {
            co_await WaitFixedStep();
            journal->push_back("routine.FixedStep");
        }
    }
    Routine Next() {
        for (;;) {
            co_await WaitNextFrame();
            journal->push_back("routine.NextFrame");
        }
    }
    Routine End() {
        for (;;) {
            co_await WaitEndOfFrame();
            journal->push_back("routine.EndOfFrame");
        }
    }
    void Start() override {
        StartRoutine(Fixed());
        StartRoutine(Next());
        StartRoutine(End());
    }
};

}  // namespace

TEST(FrameOrder, OneFrameFollowsTheLoopOrder) {
    Journal j;
    World world;
    GameObject& go = world.CreateGameObject("a");
    Recorder& r = AddRecorder(world, go, j, "a");
    {
        World::BuildBatch batch(world);
        go.AddComponent<FrameProbe>().journal = &j;
    }
    world.inputPhase.AddListener([&] { j.push_back("input"); });
    world.drawHook = [&] { j.push_back("draw"); };
    float tweened = 0.f;
    // The tween must still be running in the measured frame, because its setter is what writes the
    // "tween" line.
    world.tweens().To<float>(
        &tweened, [&] { return tweened; }, [&](float v) {
            tweened = v;
            j.push_back("tween");
        },
        1.f, 10.f);

    world.RunFrame(kFrame);  // Start, then the routines begin waiting
    j.clear();
    r.logFrameCalls = true;
    // 0.02 s exactly: one physics step.
    world.RunFrame(0.02f);

    // The 1/60 s of the first frame and this 0.02 s make about 0.037 s, short of two steps of 0.02
    // s, so FixedUpdate appears once. Tweens run between Update and LateUpdate, which lets
    // LateUpdate see the values tweened in this frame.
    const Journal expected = {"a.FixedUpdate", "routine.FixedStep", "input", "a.Update", "routine.NextFrame",
                              "tween", "a.LateUpdate", "draw", "routine.EndOfFrame"};
    EXPECT_EQ(j, expected);
}

TEST(FrameOrder, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
    Journal j;
    World world;
    GameObject& go = world.CreateGameObject("a");
    AddRecorder(world, go, j, "a");
    // Both calls happen inside AddRecorder, with no frame run yet.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    world.RunFrame(kFrame);
    ASSERT_GE(j.size(), 4u);
    EXPECT_EQ(j[2], "a.Start");
}

namespace {
// Creates another object from Start: it must start in the same frame, before
// any Update of that frame.
struct Spawner : Component {
    Journal* journal = nullptr;
    void Start() override {
        journal->push_back("spawner.Start");
        // Made while the world is going through its starts, so the newcomer has to be picked up by
        // that same pass.
        GameObject& child = world().CreateGameObject("spawned");
        AddRecorder(world(), child, *journal, "spawned");
    }
    void Update() override { journal->push_back("spawner.Update"); }
};

// Two distinct types, because the order table is keyed by component type and not by object.
struct Early : Recorder {};
struct Late : Recorder {};
}  // namespace

TEST(FrameOrder, ObjectsCreatedDuringStartAlsoStartBeforeUpdate) {
    Journal j;
    World world;
    {
        World::BuildBatch batch(world);
        world.CreateGameObject("s").AddComponent<Spawner>().journal = &j;
    }
    world.RunFrame(kFrame);
    const auto startAt = std::find(j.begin(), j.end(), "spawned.Start");
    const auto firstUpdate = std::find(j.begin(), j.end(), "spawner.Update");
    // Both lines must exist before they are compared: had spawner.Update never run, its iterator
    // would be the end and the comparison would pass for nothing.
    ASSERT_NE(startAt, j.end());
    ASSERT_NE(firstUpdate, j.end());
    EXPECT_LT(startAt, firstUpdate);
}

TEST(FrameOrder, ExecutionOrderDecidesStartAndUpdateOrder) {
    // Lower numbers run first. The order is set before the components are made.
    ExecutionOrder::Set<Early>(-50);
    ExecutionOrder::Set<Late>(50);
    Journal j;
    World world;
    {
        World::BuildBatch batch(world);
        // Added late first: the order table, not the creation order, decides.
        auto& late = world.CreateGameObject("late").AddComponent<Late>();
        late.journal = &j;
        late.tag = "late";
        auto& early = world.CreateGameObject("early").AddComponent<Early>();
        early.journal = &j;
        early.tag = "early";
    }
    // Drops what was written during the build, so that the positions compared below come from the
    // frame alone.
    j.clear();
    world.RunFrame(kFrame);
    EXPECT_EQ(Only(j, "early.Start"), Journal{"early.Start"});
    auto pos = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    EXPECT_LT(pos("early.Start"), pos("late.Start"));
    EXPECT_LT(pos("early.Update"), pos("late.Update"));
    EXPECT_LT(pos("early.LateUpdate"), pos("late.LateUpdate"));
}

TEST(FrameOrder, FixedStepsFollowTheScaledClock) {
    Journal j;
    World world;
    GameObject& go = world.CreateGameObject("a");
    AddRecorder(world, go, j, "a");
    // Expected steps are scale times clamped delta times frames, divided by 0.02 and rounded down:
    // 0.1 / 0.02 gives 5, half speed gives 2.5 and so 2, scale 0 gives none, and a 5 s frame cut
    // to 0.333 s gives 16.
    struct Case {
        float scale;
        float delta;
        int frames;
        size_t steps;
    };
    // 0.1 s of real time at each scale; a long frame is clamped to 1/3 s.
    for (Case c : {Case{1.f, 0.05f, 2, 5}, Case{0.5f, 0.05f, 2, 2}, Case{0.f, 0.05f, 2, 0}, Case{1.f, 5.f, 1, 16}}) {
        j.clear();
        Time::SetTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) world.RunFrame(c.delta);
        // Leftovers from earlier cases can add one step.
        const size_t steps = Only(j, "a.FixedUpdate").size();
        // The half-speed case leaves about 0.01 s over, so the last case has about 0.343 s to
        // spend and can take 17 steps instead of 16.
        EXPECT_GE(steps, c.steps) << "scale " << c.scale;
        EXPECT_LE(steps, c.steps + 1) << "scale " << c.scale;
    }
    // The scale is shared by all worlds, so it is put back for the tests that follow.
    Time::SetTimeScale(1.f);
    EXPECT_FLOAT_EQ(world.time().maximumDeltaTime, 1.f / 3.f);
}

TEST(FrameOrder, ScaledAndRealClocks) {
    World world;
    world.RunFrame(0.1f);
    Time::SetTimeScale(0.f);
    world.RunFrame(0.1f);
    // The second frame runs at scale 0: scaled time stays at 0.1 while real time goes on to 0.2.
    EXPECT_NEAR(world.time().time, 0.1, 1e-6);
    EXPECT_NEAR(world.time().unscaledTime, 0.2, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(1.f);
}

TEST(FrameOrder, DeactivatedObjectGetsNoCallsAndReactivates) {
    Journal j;
    World world;
    GameObject& parent = world.CreateGameObject("p");
    GameObject& child = world.CreateGameObject("c", &parent.transform());
    AddRecorder(world, child, j, "c");
    world.RunFrame(kFrame);
    j.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    world.RunFrame(kFrame);
    // The child hears of its parent's switch, and the whole frame after it adds nothing.
    EXPECT_EQ(j, Journal{"c.OnDisable"});
    j.clear();
    parent.SetActive(true);
    // OnEnable comes at once, without a frame, and Awake is not repeated.
    EXPECT_EQ(j, Journal{"c.OnEnable"});
}

TEST(FrameOrder, DestructionIsDeferredToTheEndOfTheFrame) {
    Journal j;
    World world;
    GameObject& go = world.CreateGameObject("doomed");
    AddRecorder(world, go, j, "d");
    Ref<GameObject> ref(go);
    world.RunFrame(kFrame);
    world.Destroy(&go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    j.clear();
    world.RunFrame(kFrame);
    EXPECT_FALSE(ref);
    // OnDestroy has to be the very last line: nothing may be called on a component after it.
    EXPECT_EQ(j.back(), "d.OnDestroy");
    EXPECT_EQ(world.Find("doomed"), nullptr);
}

TEST(FrameOrder, ComponentsWaitingManyFramesStartWhenTheyComeOn) {
    Journal j;
    World world;
    GameObject& hidden = world.CreateGameObject("hidden");
    hidden.SetActive(false);
    // Without the per-frame lines the journal holds little but the life-cycle calls this test
    // counts.
    AddRecorder(world, hidden, j, "h").logFrameCalls = false;
    GameObject& shown = world.CreateGameObject("shown");
    Recorder& off = AddRecorder(world, shown, j, "off");
    off.logFrameCalls = false;
    off.SetEnabled(false);
    for (int i = 0; i < 5; ++i) world.RunFrame(kFrame);
    EXPECT_TRUE(Only(j, "h.Start").empty());
    EXPECT_TRUE(Only(j, "off.Start").empty());

    hidden.SetActive(true);
    world.RunFrame(kFrame);
    EXPECT_EQ(Only(j, "h.Start").size(), 1u) << "an object switched on starts on the next frame";
    EXPECT_TRUE(Only(j, "off.Start").empty());
    for (int i = 0; i < 3; ++i) world.RunFrame(kFrame);
    off.SetEnabled(true);
    world.RunFrame(kFrame);
    EXPECT_EQ(Only(j, "off.Start").size(), 1u) << "a component switched on starts on the next frame";
    // Later frames, and another component starting, must not start this one again.
    EXPECT_EQ(Only(j, "h.Start").size(), 1u);
}

namespace {
// On its second Update, adds a recorder to a new object and destroys the
// victim component.
struct Culler : Component {
    Journal* journal = nullptr;
    Component* victim = nullptr;
    int updates = 0;
    void Update() override {
        // The first Update falls in the warm-up frame, whose lines are cleared, so the change
        // lands in the frame being measured.
        if (++updates != 2) return;
        GameObject& born = world().CreateGameObject("born");
        AddRecorder(world(), born, *journal, "born");
        // Only a request: the victim still gets its remaining calls of this frame, LateUpdate
        // included.
        world().Destroy(victim);
    }
};
}  // namespace

TEST(FrameOrder, ComponentsMadeOrDestroyedDuringUpdateJoinAndLeaveTheLoop) {
    Journal j;
    World world;
    GameObject& go = world.CreateGameObject("culler");
    Culler& culler = go.AddComponent<Culler>();
    culler.journal = &j;
    culler.victim = &AddRecorder(world, world.CreateGameObject("victim"), j, "victim");
    constexpr float kStepFrame = 0.02f;  // one fixed step a frame
    world.RunFrame(kStepFrame);
    j.clear();
    world.RunFrame(kStepFrame);
    // The victim goes at the end of this frame; the newcomer waits for the next.
    EXPECT_EQ(Only(j, "victim."),
              (Journal{"victim.FixedUpdate", "victim.Update", "victim.LateUpdate", "victim.OnDisable", "victim.OnDestroy"}));
    EXPECT_EQ(Only(j, "born."), (Journal{"born.Awake", "born.OnEnable"}));
    j.clear();
    world.RunFrame(kStepFrame);
    world.RunFrame(kStepFrame);
    EXPECT_TRUE(Only(j, "victim.").empty());
    // Two frames: Start comes once, ahead of even the first physics step, and then each frame adds
    // one FixedUpdate, Update and LateUpdate.
    EXPECT_EQ(Only(j, "born."), (Journal{"born.Start", "born.FixedUpdate", "born.Update", "born.LateUpdate",
                                         "born.FixedUpdate", "born.Update", "born.LateUpdate"}));
}
