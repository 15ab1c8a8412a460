// The audio source component as the game uses it.
#include <gtest/gtest.h>

#include <cmath>

#include "AudioFixtures.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

using namespace AudioTest;

namespace {
// Checks one AudioSource through both its own state and the sound it makes: each test sets the
// source up, calls Render to move the shared default mixer on by an exact number of frames, and
// reads the samples returned. No time passes for the mixer except through Render, so positions can
// be predicted to the frame. Gains and stops are eased over SoftwareMixer::kRampFrames, which is
// why many tests render that many frames before expecting a settled level.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SoftwareMixer::Default().Reset();
        world = std::make_unique<Engine::World>();
        source = &world->CreateGameObject("Speaker").AddComponent<Engine::AudioSource>();
    }
    void TearDown() override {
        // The world goes first, so its sources let go of their voices while the mixer still knows
        // them; the reset then clears what is left for the next test.
        world.reset();
        Engine::SoftwareMixer::Default().Reset();
    }
    std::unique_ptr<Engine::World> world;
    Engine::AudioSource* source = nullptr;
};
}  // namespace

// The fades lean on this: lowering past 0 or raising past 1 stops there.
TEST_F(AudioSourceTest, VolumeIsHeldWithinZeroAndOne) {
    struct Case {
        float set, held;
    };
    // NaN compares false with both bounds, so a plain clamp would let it through; it has to come
    // out as 0, silence.
    for (Case c : {Case{1.7f, 1.f}, Case{-0.2f, 0.f}, Case{0.35f, 0.35f}, Case{std::nanf(""), 0.f},
                   Case{INFINITY, 1.f}, Case{-INFINITY, 0.f}}) {
        source->SetVolume(c.set);
        EXPECT_EQ(source->volume(), c.held) << c.set;
    }
}

TEST_F(AudioSourceTest, PlayStartsFromTheBeginningWithTheLoopAndVolumeItHas) {
    source->SetClip(Ramp(1000));
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    Render(700);
    source->Play();
    // The old run fades out over the ramp while the new one starts at its first frame.
    auto out = Render(300);
    const size_t after = Engine::SoftwareMixer::kRampFrames + 10;
    // Frame i of the ramp holds (i + 1) / 1000, halved by the volume. Had the clip gone on from
    // frame 700, the value would be 0.35 higher or already wrapped.
    EXPECT_FLOAT_EQ(Left(out, after), 0.5f * (after + 1) / 1000.f);
    EXPECT_TRUE(source->isPlaying());
    // Five clip lengths: without the loop flag it would have ended.
    Render(5000);
    EXPECT_TRUE(source->isPlaying());  // looping
}

TEST_F(AudioSourceTest, ANewClipOrNoneStopsThePlayingOneButNotItsOneShots) {
    source->SetClip(Constant(0.2f, 48000));
    source->Play();
    source->PlayOneShot(Constant(0.3f, 48000, "shot"));
    Render(100);
    source->SetClip(nullptr);
    EXPECT_FALSE(source->isPlaying());
    Render(Engine::SoftwareMixer::kRampFrames);
    auto out = Render(10);
    // The shot alone; with the old clip it would be 0.5.
    EXPECT_FLOAT_EQ(Left(out, 5), 0.3f);
    source->Play();  // nothing to play
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseAndUnpause) {
    source->SetClip(Ramp(10000));
    source->Play();
    Render(300);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Silent from the first frame on, with no fade.
    EXPECT_EQ(PeakOf(Render(500)), 0.f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // 300 frames were played before the pause, so the next is index 300, which holds 301 / 10000:
    // the 500 paused frames did not count.
    EXPECT_FLOAT_EQ(Left(Render(1), 0), 301.f / 10000.f);
}

TEST_F(AudioSourceTest, SwitchedOffSourceFallsSilentAndPlaysNothingNew) {
    source->SetClip(Constant(0.2f, 48000));
    source->Play();
    source->PlayOneShot(Constant(0.3f, 48000, "shot"));
    Render(100);
    source->gameObject().SetActive(false);
    Render(Engine::SoftwareMixer::kRampFrames + 1);
    EXPECT_EQ(PeakOf(Render(100)), 0.f);
    source->PlayOneShot(Constant(0.3f, 48000, "shot"));
    source->Play();
    EXPECT_EQ(PeakOf(Render(100)), 0.f);
    // Not merely silent: the two calls made while switched off added no voice that could sound
    // later.
    EXPECT_EQ(Engine::SoftwareMixer::Default().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesNoVoiceBehind) {
    source->SetClip(Constant(0.2f, 48000));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Constant(0.3f, 48000, "shot"));
    Render(100);
    world->Destroy(&source->gameObject());
    world->RunFrame(1.f / 60.f);
    Render(Engine::SoftwareMixer::kRampFrames + 1);
    // A looping clip never ends by itself, so a count of 0 shows that destroying the object
    // released it.
    EXPECT_EQ(Engine::SoftwareMixer::Default().VoiceCount(), 0u);
    EXPECT_EQ(PeakOf(Render(64)), 0.f);
}
