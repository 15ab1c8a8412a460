// The play and stop routines, one-shots, clearing, and the play-on-start path.
#include <gtest/gtest.h>

#include <functional>

#include "AudioFixtures.h"
#include "SoundWorld.h"

using namespace AudioTest;
using Ashgrove::Core::AudioSourcePlayer;
using Ashgrove::Core::SoundType;

namespace {

// Runs an AudioSourcePlayer on a clock of 60 frames a second and checks its fades, delays and
// one-shots, first by the state of its source and, where that is not enough, by the samples a
// mixer tap receives. The fixture gives every test one idle "Music" player; most tests then call
// PlayAAtFullVolume for a known start and FramesUntil to count frames up to an event. Expected
// counts are seconds times 60 with a little slack, since fades move in whole frames. Taps sit on
// the shared default mixer and capture locals by reference, so each is removed before its test
// ends.
constexpr float kDt = 1.f / 60.f;

class AudioSourcePlayerTest : public SoundWorld {
protected:
    void SetUp() override {
        SoundWorld::SetUp();
        MakeSoundObjects();
        player = &MakePlayer("Music");
        Frames(1);
        source = player->audioSource();
        // Ten seconds at 48000 frames a second, longer than the fades and delays timed here, so
        // neither clip runs out in the middle of a measurement.
        a = Constant(0.2f, 48000 * 10, "a");
        b = Constant(0.3f, 48000 * 10, "b");
    }
    // Plays `a` at full volume, as a level's music would be.
    void PlayAAtFullVolume() {
        // The arguments are clip, loop, delay and fade time, the last two in seconds. With both at
        // 0 the clip starts at once and at full volume.
        player->Play(a, true, 0.f, 0.f);
        Frames(1);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(source->isPlaying());
        ASSERT_EQ(source->volume(), 1.f);
    }
    // Frames run until `done` holds (checked after each frame); -1 if never.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        // The frame comes before the check, so a condition that already holds still returns 1. The
        // default limit is 10 s of game time, and a -1 falls outside the ranges the callers
        // accept.
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) return i;
        }
        return -1;
    }

    // Both point at components owned by the world's objects, so they are not deleted here.
    AudioSourcePlayer* player = nullptr;
    Engine::AudioSource* source = nullptr;
    Engine::AudioClipPtr a, b;
};

}  // namespace

TEST_F(AudioSourcePlayerTest, PlayWithoutFadeReplacesTheClipInTheSameFrame) {
    PlayAAtFullVolume();
    // Lowered first, so that the 1 expected below proves Play set the volume itself and did not
    // merely leave it alone.
    source->SetVolume(0.6f);
    player->Play(b, false, 0.f, 0.f);
    // No frame has run since the call: clip, volume and loop flag must change inside Play.
    EXPECT_EQ(source->clip(), b);
    EXPECT_EQ(source->volume(), 1.f);
    EXPECT_FALSE(source->loop());
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(AudioSourcePlayerTest, FadeOutThenFadeInAtTwoPerSecond) {
    PlayAAtFullVolume();
    // A fade time of 0.5 s is a rate of 1 / 0.5 = 2 per second, or 1/30 a frame: about 30 frames
    // down, the switch, then 30 frames up.
    player->Play(b, true, 0.f, 0.5f);
    int switched = FramesUntil([&] { return source->clip() == b; });
    // About 0.5 s of fading out (30 frames), the first step taken at the call.
    EXPECT_NEAR(switched, 30, 2);
    float at = source->volume();
    // At the switch the new clip may have taken a step or two of its fade-in, but it must not
    // start loud.
    EXPECT_LT(at, 0.1f);
    Frames(15);
    // 15 frames at 2 per second add 15 * 2 / 60 = 0.5.
    EXPECT_NEAR(source->volume(), at + 15 * 2 * kDt, 0.04f);
    int full = FramesUntil([&] { return source->volume() >= 1.f; });
    // Fade-out and fade-in together: 30 + 30 frames from the call.
    EXPECT_NEAR(switched + 15 + full, 60, 3);
    EXPECT_TRUE(source->loop());
}

TEST_F(AudioSourcePlayerTest, DelayIsCountedFromTheCallNotFromTheEndOfTheFade) {
    PlayAAtFullVolume();
    double called = Engine::Time::time();
    // The 2 s delay includes the 0.5 s fade. The old clip is silent after about 30 frames and then
    // waits some 1.5 s more; adding the two times would switch at 2.5 s, far outside the slack of
    // two and a half frames.
    player->Play(b, false, 2.f, 0.5f);
    int silent = FramesUntil([&] { return source->volume() <= 0.f; });
    EXPECT_NEAR(silent, 30, 2);
    EXPECT_EQ(source->clip(), a);  // silent, still waiting
    FramesUntil([&] { return source->clip() == b; });
    EXPECT_NEAR(Engine::Time::time() - called, 2.0, 2.5 * kDt);
}

TEST_F(AudioSourcePlayerTest, FadeTimeOfExactlyOneCutsTheOldClipAtOnce) {
    PlayAAtFullVolume();
    // A fade time of 1 skips the fade-out only. The old clip stays on the source, silent, until
    // the 0.5 s delay is over.
    player->Play(b, true, 0.5f, 1.f);
    // Checked before a frame runs: the cut happens in the call.
    EXPECT_EQ(source->volume(), 0.f);
    EXPECT_EQ(source->clip(), a);
    FramesUntil([&] { return source->clip() == b; });
    int full = FramesUntil([&] { return source->volume() >= 1.f; });
    // Counted from the switch: the fade-in still runs at 1 / 1 = 1 per second, so 60 frames.
    EXPECT_NEAR(full, 60, 2);
}

TEST_F(AudioSourcePlayerTest, PlayRestartsTheSameClipFromItsBeginning) {
    PlayAAtFullVolume();
    Frames(30);
    // Well into the clip (about 0.5 s), so the 0 below can only come from a rewind.
    ASSERT_GT(source->time(), 0.4f);
    player->Play(a, true, 0.f, 0.f);
    EXPECT_EQ(source->time(), 0.f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourcePlayerTest, StopFadesToSilenceButKeepsPlaying) {
    PlayAAtFullVolume();
    player->Stop(0.5f);
    int silent = FramesUntil([&] { return source->volume() <= 0.f; });
    EXPECT_NEAR(silent, 30, 2);
    // Extra frames past silence: a stop that ended the source late would show here.
    Frames(10);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(source->clip(), a);
    EXPECT_TRUE(source->loop());
    // A later play finds it silent but playing: no fade-out, straight to the new clip.
    player->Play(b, true, 0.f, 0.5f);
    EXPECT_EQ(source->clip(), b);
}

TEST_F(AudioSourcePlayerTest, StopOnASourceThatIsNotPlayingChangesNothing) {
    // An odd starting value, so either a fade towards 0 or a reset to 1 would be noticed.
    source->SetVolume(0.7f);
    player->Stop(0.5f);
    // 40 frames outlast the 0.5 s fade (30 frames), so a fade wrongly started would have finished.
    Frames(40);
    EXPECT_EQ(source->volume(), 0.7f);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(AudioSourcePlayerTest, StopWithNoFadeTimeSilencesAtOnce) {
    // Neither value can serve as a divisor for a fade rate: 0 has no quotient and -1 would turn
    // the fall into a rise. Both mean "at once".
    for (float fade : {0.f, -1.f}) {
        PlayAAtFullVolume();
        player->Stop(fade);
        EXPECT_EQ(source->volume(), 0.f) << fade;
        // Two more frames show that no routine is left running that would bring the volume back.
        Frames(2);
        EXPECT_EQ(source->volume(), 0.f) << fade;
        EXPECT_TRUE(player->IsPlaying());
    }
}

TEST_F(AudioSourcePlayerTest, PlayAndStopRoutinesRunSideBySide) {
    PlayAAtFullVolume();
    player->Stop(1.f);                  // -1 per second
    player->Play(b, true, 0.5f, 0.5f);  // -2 per second while fading out
    Frames(12);
    // The two routines add up to 3 per second. Each takes one step in the call and one in each of
    // 12 frames, so 13 steps: 1 - 3 * 13 / 60 = 0.35.
    EXPECT_NEAR(source->volume(), 1.f - 3.f * 13 * kDt, 0.06f);
    int switched = FramesUntil([&] { return source->clip() == b; });
    // Together the fades reach silence after about 20 frames, yet the new clip waits for the 0.5 s
    // delay, which ends at about frame 30.
    EXPECT_NEAR(12 + switched, 30, 2);
    // The stop routine ended at silence; the fade-in is not held back.
    int full = FramesUntil([&] { return source->volume() >= 1.f; });
    EXPECT_NEAR(full, 30, 2);
}

TEST_F(AudioSourcePlayerTest, FrozenClockHoldsDelaysAndFades) {
    PlayAAtFullVolume();
    player->Play(b, true, 1.f, 0.5f);
    // Far enough to be in the middle of the fade, with the 1 s delay still running.
    Frames(6);
    float held = source->volume();
    Engine::Time::SetTimeScale(0.f);
    // 120 frames would be 2 s of running clock, twice the delay; with the scale at 0 neither the
    // volume nor the clip may move.
    Frames(120);
    EXPECT_EQ(source->volume(), held);
    EXPECT_EQ(source->clip(), a);
    // The scale is global to the clock, and the wait below could not end without restoring it.
    Engine::Time::SetTimeScale(1.f);
    // Greater than 0 means the switch came; FramesUntil gives -1 if it never does.
    EXPECT_GT(FramesUntil([&] { return source->clip() == b; }), 0);
}

TEST_F(AudioSourcePlayerTest, StopOfAClipEndsOnlyThatClip) {
    PlayAAtFullVolume();
    // `b` is not the clip on the source, so the call must be ignored.
    player->Stop(b);
    EXPECT_TRUE(player->IsPlaying());
    player->PlayOneShot(Constant(0.4f, 48000, "step"));
    player->Stop(a);
    EXPECT_FALSE(player->IsPlaying());
    // Stopping leaves the clip on the source, whereas Restart clears it.
    EXPECT_EQ(source->clip(), a);
    // The step one-shot is still heard after the stopped clip has faded.
    std::vector<float> heard;
    // Each block overwrites the last, so `heard` ends up holding the third of the three frames
    // below.
    int tap = Engine::SoftwareMixer::Default().AddTap([&](const float* s, size_t n) { heard.assign(s, s + 2 * n); });
    Frames(3);
    Engine::SoftwareMixer::Default().RemoveTap(tap);
    ASSERT_FALSE(heard.empty());
    // Only the step at 0.4; with the stopped clip still sounding it would be 0.4 + 0.2 = 0.6.
    EXPECT_FLOAT_EQ(heard[0], 0.4f);
}

TEST_F(AudioSourcePlayerTest, RestartSilencesTheLoopWhileAStartedOneShotPlaysToItsEnd) {
    auto loop = Constant(0.1f, 4800, "loop");
    player->Play(loop, true, 0.f, 0.f);
    Frames(1);
    // 12000 frames are 0.25 s, or 15 frames of the game, so the step outlives the Restart below.
    player->PlayOneShot(Constant(0.3f, 48000 / 4, "step"));
    Frames(1);
    player->Restart();
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_FALSE(player->IsPlaying());
    player->Play();  // nothing to play now
    EXPECT_FALSE(player->IsPlaying());
    std::vector<float> heard;
    int tap = Engine::SoftwareMixer::Default().AddTap([&](const float* s, size_t n) {
        // Keeps the first block only, the one right after Restart.
        if (heard.empty()) heard.assign(s, s + 2 * n);
    });
    Frames(2);
    Engine::SoftwareMixer::Default().RemoveTap(tap);
    // Samples are interleaved, so 2 * 300 is the left side of frame 300, late enough in the
    // 800-frame block for the loop's short fade to be over.
    EXPECT_FLOAT_EQ(heard[2 * 300], 0.3f);  // the loop is gone, the step goes on
    Frames(20);
    // 1 + 2 + 20 frames have passed since the step began, more than its 15, so its voice must be
    // gone too.
    EXPECT_EQ(Engine::SoftwareMixer::Default().VoiceCount(), 0u);
}

TEST_F(AudioSourcePlayerTest, PlainPlayNeedsAClipAndPermission) {
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    // Set on the source directly: Play() without arguments starts whatever the source holds and
    // touches neither clip nor volume.
    source->SetClip(a);
    source->SetVolume(0.25f);
    player->AllowPlaying = false;
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    player->AllowPlaying = true;
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(source->volume(), 0.25f);  // plays at the volume it has
}

TEST_F(AudioSourcePlayerTest, OutputGoesToTheGroupOfItsSoundType) {
    // MakePlayer was given no type in SetUp; its default is a song player.
    EXPECT_EQ(source->outputAudioMixerGroup()->name(), "Songs");
    auto& fx = MakePlayer("Effects", SoundType::FX);
    auto& ui = MakePlayer("Menu", SoundType::UI);
    Frames(1);
    EXPECT_EQ(fx.audioSource()->outputAudioMixerGroup()->name(), "FX");
    EXPECT_EQ(ui.audioSource()->outputAudioMixerGroup()->name(), "UI");
    // The shared effects player is an effects player.
    EXPECT_EQ(Ashgrove::Core::SoundManager::Get()->FxPlayer()->audioSource()->outputAudioMixerGroup()->name(), "FX");
}

TEST_F(AudioSourcePlayerTest, OneShotIsHeardThroughTheSourceVolumeAndGroup) {
    auto& fx = MakePlayer("Effects", SoundType::FX);
    Frames(1);
    fx.audioSource()->SetVolume(0.5f);
    // -6.0206 dB is 10^(-6.0206 / 20) = 0.5.
    Content::GameMixer()->SetFloat("FxVolume", -6.0206f);  // half
    fx.PlayOneShot(Constant(0.8f, 48000, "ping"));
    std::vector<float> heard;
    int tap = Engine::SoftwareMixer::Default().AddTap([&](const float* s, size_t n) { heard.assign(s, s + 2 * n); });
    Frames(2);
    Engine::SoftwareMixer::Default().RemoveTap(tap);
    // Sample, source volume and group gain multiply: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(heard[0], 0.8f * 0.5f * 0.5f, 1e-4);
    // A different parameter from "FxVolume": names are case-sensitive. Its gain of 0 at -80 dB
    // silences the group whatever the other one says.
    Content::GameMixer()->SetFloat("FXVolume", -80.f);
    // This frame takes the ramp down to the new gain; the second tap is added after it and so must
    // receive pure zeros.
    Frames(1);
    int tap2 = Engine::SoftwareMixer::Default().AddTap([&](const float* s, size_t n) { heard.assign(s, s + 2 * n); });
    Frames(1);
    Engine::SoftwareMixer::Default().RemoveTap(tap2);
    EXPECT_EQ(PeakOf(heard), 0.f);
}

TEST_F(AudioSourcePlayerTest, PlayOnAwakeStartsTheClip1Point5SecondsAfterTheFirstFrame) {
    Ashgrove::Core::AudioSourcePlayer* late = nullptr;
    {
        Engine::World::BuildBatch batch(*world);
        Engine::GameObject& go = world->CreateGameObject("Jingle");
        go.AddComponent<Engine::AudioSource>().SetLoop(true);
        late = &go.AddComponent<Ashgrove::Core::AudioSourcePlayer>();
        // Set while the batch is open, so both fields are in place before the object's first
        // frame.
        late->Clip = b;
        late->_playOnAwake = true;
    }
    double created = Engine::Time::time();
    FramesUntil([&] { return late->IsPlaying(); });
    // 1.5 s is 90 frames, with two and a half frames of slack.
    EXPECT_NEAR(Engine::Time::time() - created, 1.5, 2.5 * kDt);
    EXPECT_EQ(late->audioSource()->clip(), b);
    // The loop flag comes from the source itself here, as no Play call passes one, and the clip
    // starts at full volume without a fade-in.
    EXPECT_TRUE(late->audioSource()->loop());
    EXPECT_EQ(late->audioSource()->volume(), 1.f);
}

TEST_F(AudioSourcePlayerTest, ClipThatEndsStopsPlaying) {
    // 4800 frames at 48000 a second last six frames of the game.
    player->Play(Constant(0.5f, 4800, "short"), false, 0.f, 0.f);  // 0.1 s
    EXPECT_TRUE(player->IsPlaying());
    int ended = FramesUntil([&] { return !player->IsPlaying(); });
    EXPECT_NEAR(ended, 6, 1);
}

// What is heard, not only the volume field: block by block the level climbs
// by the fade's step each frame, without a jump, to the clip's own level.
TEST_F(AudioSourcePlayerTest, RenderedFadeInRisesEvenlyToFullLevel) {
    std::vector<float> lastOfBlock;
    float biggestStep = 0.f;
    float previous = -1.f;  // the clip's own onset is not the fade's business
    int tap = Engine::SoftwareMixer::Default().AddTap([&](const float* s, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            // The clip has no negative samples, so a negative `previous` can only mean that
            // nothing has been heard yet.
            if (previous >= 0.f) biggestStep = std::max(biggestStep, std::abs(s[2 * i] - previous));
            previous = s[2 * i];
        }
        lastOfBlock.push_back(s[2 * (n - 1)]);
    });
    player->Play(Constant(0.5f, 48000 * 4, "tone"), true, 0.f, 0.5f);
    Frames(40);
    Engine::SoftwareMixer::Default().RemoveTap(tap);
    // One block per frame, which lets the index below stand for the frame number.
    ASSERT_EQ(lastOfBlock.size(), 40u);
    // Stops short of the 30 frames the fade takes, because the last step may be cut off at full
    // volume and be smaller.
    for (size_t f = 1; f < 28; ++f) {
        EXPECT_GT(lastOfBlock[f], lastOfBlock[f - 1]) << "frame " << f;
        // The clip's level times the volume step: 0.5 * 2 / 60, about 0.0167 a frame.
        EXPECT_NEAR(lastOfBlock[f] - lastOfBlock[f - 1], 0.5f * 2.f * kDt, 0.002f) << "frame " << f;
    }
    EXPECT_FLOAT_EQ(lastOfBlock.back(), 0.5f);
    // Each frame's rise is spread out at the ramp's slope, never a step of its own.
    EXPECT_LE(biggestStep, 0.5f / Engine::SoftwareMixer::kRampFrames + 1e-6f);
    // A quarter of one frame's rise, about 0.004: a volume applied in one jump per frame would
    // exceed it.
    EXPECT_LT(biggestStep, 0.5f * 2.f * kDt / 4.f);
}
