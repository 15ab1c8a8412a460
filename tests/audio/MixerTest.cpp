// The mixer asset and the software mixer, rendered offline.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "AudioFixtures.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoftwareMixer.h"

using namespace AudioTest;
using Engine::AudioMixer;
using Engine::SoftwareMixer;

namespace {

// Checks the mixing itself: AudioMixer turns decibel parameters into group gains, and
// SoftwareMixer sums the voices of its sources, with those gains and volumes applied, into
// interleaved stereo. Tests render exact numbers of frames and compare samples, positions and
// voice counts. Gain changes and stops of a sounding voice are spread over kRamp frames, so
// settled values are read after that span. The fixture uses the shared default mixer, the one the
// Render helper draws from, and resets it around each test.
constexpr size_t kRamp = SoftwareMixer::kRampFrames;

class SoftwareMixerTest : public ::testing::Test {
protected:
    void SetUp() override { mixer.Reset(); }
    void TearDown() override { mixer.Reset(); }
    SoftwareMixer& mixer = SoftwareMixer::Default();
};

struct GameLikeMixer {
    // Declared first because members are initialised in order, and the groups and the constructor
    // use it.
    std::shared_ptr<AudioMixer> m = AudioMixer::Create("test");
    Engine::AudioMixerGroupPtr songs = m->AddGroup("Songs");
    Engine::AudioMixerGroupPtr ui = m->AddGroup("UI");
    GameLikeMixer() {
        m->ExposeParameter("SongVolume", 0.f, {songs});
        m->ExposeParameter("UiVolume", 0.f, {ui});
        // Differs from the line above by case only: two parameters that both act on the UI group.
        m->ExposeParameter("UIVolume", 0.f, {ui});
    }
};

}  // namespace

TEST(AudioMixerTest, GroupGainIsTheProductOfItsParameters) {
    GameLikeMixer g;
    EXPECT_FLOAT_EQ(g.ui->gain(), 1.f);
    ASSERT_TRUE(g.m->SetFloat("UiVolume", -6.f));
    ASSERT_TRUE(g.m->SetFloat("UIVolume", -14.f));
    // Multiplying gains adds decibels: -6 + -14 = -20 dB, a gain of 0.1.
    EXPECT_NEAR(g.ui->gain(), std::pow(10.f, -20.f / 20.f), 1e-6);
    // The other group is untouched.
    EXPECT_FLOAT_EQ(g.songs->gain(), 1.f);
    float db = 0.f;
    ASSERT_TRUE(g.m->GetFloat("UIVolume", db));
    EXPECT_FLOAT_EQ(db, -14.f);
    // Each parameter keeps its own value although they share a group.
    ASSERT_TRUE(g.m->GetFloat("UiVolume", db));
    EXPECT_FLOAT_EQ(db, -6.f);
}

TEST(AudioMixerTest, NamesAreCaseSensitiveAndUnknownNamesChangeNothing) {
    GameLikeMixer g;
    EXPECT_FALSE(g.m->SetFloat("songvolume", -80.f));
    EXPECT_FALSE(g.m->SetFloat("FxVolume", -80.f));
    // A marker value: a failed GetFloat must leave the caller's variable as it was.
    float db = 123.f;
    EXPECT_FALSE(g.m->GetFloat("uivolume", db));
    EXPECT_FLOAT_EQ(db, 123.f);
    EXPECT_FLOAT_EQ(g.songs->gain(), 1.f);
    EXPECT_FLOAT_EQ(g.ui->gain(), 1.f);
}

TEST(AudioMixerTest, MinusEightyAndBelowAreSilent) {
    // Exactly 0, where the formula alone would still give 0.0001 at -80.
    for (float db : {-80.f, -120.f, -1000.f}) EXPECT_EQ(AudioMixer::DecibelsToGain(db), 0.f) << db;
    EXPECT_GT(AudioMixer::DecibelsToGain(-79.f), 0.f);
    EXPECT_FLOAT_EQ(AudioMixer::DecibelsToGain(0.f), 1.f);
    // A NaN gain would spread into every sample it is multiplied with, so it counts as silence.
    EXPECT_EQ(AudioMixer::DecibelsToGain(std::nanf("")), 0.f);
}

TEST_F(SoftwareMixerTest, OneShotIsLayeredOverALoopAndEndsByItself) {
    auto src = mixer.CreateSource();
    mixer.PlayMain(src, Constant(0.25f, 300), true);
    mixer.PlayOneShot(src, Constant(0.5f, 1000));
    auto out = Render(3000);
    // 0.25 + 0.5 while both sound. Frames 299 and 300 lie on either side of the loop's seam, and
    // 999 is the last of the one-shot.
    for (size_t f : {0u, 299u, 300u, 999u}) EXPECT_FLOAT_EQ(Left(out, f), 0.75f) << f;
    for (size_t f : {1000u, 1500u, 2999u}) EXPECT_FLOAT_EQ(Left(out, f), 0.25f) << f;
    EXPECT_TRUE(mixer.IsMainPlaying(src));
    // The finished one-shot has given up its voice; the loop keeps its own.
    EXPECT_EQ(mixer.VoiceCount(), 1u);
}

TEST_F(SoftwareMixerTest, LoopWrapsWithoutLosingOrRepeatingAFrame) {
    auto src = mixer.CreateSource();
    const size_t n = 257;
    mixer.PlayMain(src, Ramp(n), true);
    // Odd block sizes so the seam falls inside blocks and on their edges.
    std::vector<float> all;
    // 100 + 157 ends exactly on the seam at 257, the block of 500 has one seam inside it, and 771
    // is three clip lengths, so one block must wrap several times.
    for (size_t block : {100u, 157u, 1u, 500u, 771u}) {
        auto out = Render(block);
        all.insert(all.end(), out.begin(), out.end());
    }
    for (size_t f = 0; f < all.size() / 2; ++f)
        ASSERT_FLOAT_EQ(Left(all, f), static_cast<float>(f % n + 1) / n) << "frame " << f;
}

TEST_F(SoftwareMixerTest, ClipWithoutLoopEndsAtItsLastFrame) {
    auto src = mixer.CreateSource();
    mixer.PlayMain(src, Constant(0.5f, 700), false);
    auto out = Render(1024);
    EXPECT_FLOAT_EQ(Left(out, 699), 0.5f);
    // PeakOf counts samples, not frames, so frame 700 starts at 2 * 700.
    EXPECT_EQ(PeakOf(out, 2 * 700), 0.f);
    EXPECT_FALSE(mixer.IsMainPlaying(src));
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(SoftwareMixerTest, GroupAtMinusEightyIsSilentAndComesBackWhenRaised) {
    GameLikeMixer g;
    auto src = mixer.CreateSource();
    mixer.SetGroup(src, g.songs);
    mixer.PlayMain(src, Constant(0.8f, 48000), true);
    // Lets the voice settle at its level before the gain changes.
    Render(512);
    g.m->SetFloat("SongVolume", -80.f);
    auto fading = Render(kRamp * 2);
    // The first kRamp frames carry the fade; from there on the output must be exactly 0.
    EXPECT_EQ(PeakOf(fading, 2 * kRamp), 0.f);
    auto silent = Render(4096);
    EXPECT_EQ(PeakOf(silent), 0.f);
    // Still playing, only unheard.
    EXPECT_TRUE(mixer.IsMainPlaying(src));
    g.m->SetFloat("SongVolume", 0.f);
    auto back = Render(kRamp * 2);
    // The last frame is well past the ramp up. The voice was never stopped, so no new PlayMain is
    // needed.
    EXPECT_FLOAT_EQ(Left(back, kRamp * 2 - 1), 0.8f);
}

TEST_F(SoftwareMixerTest, VolumeJumpIsRampedWithoutAClick) {
    auto src = mixer.CreateSource();
    mixer.PlayMain(src, Constant(1.f, 48000), true);
    Render(256);
    mixer.SetVolume(src, 0.f);
    auto out = Render(kRamp + 100);
    float previous = 1.f;
    for (size_t f = 0; f < kRamp + 100; ++f) {
        float v = Left(out, f);
        // Going from 1 to 0 in kRamp frames allows a drop of 1 / kRamp per frame, plus a little
        // for float rounding.
        ASSERT_LE(previous - v, 1.f / kRamp + 1e-6f) << "step at frame " << f;
        // The level may not rise on its way down either.
        ASSERT_LE(v, previous);
        previous = v;
    }
    EXPECT_EQ(previous, 0.f);
    // Halfway through the ramp the level is near 0.5; an early jump to 0 would pass the other
    // checks on smoothness only if this were missing.
    EXPECT_GT(Left(out, kRamp / 2), 0.3f);  // it really was spread out
}

TEST_F(SoftwareMixerTest, StoppingTheClipLeavesTheOneShotsPlaying) {
    auto src = mixer.CreateSource();
    mixer.PlayMain(src, Constant(0.25f, 48000), true);
    mixer.PlayOneShot(src, Constant(0.5f, 4000));
    Render(500);
    mixer.StopMain(src);
    EXPECT_FALSE(mixer.IsMainPlaying(src));
    auto out = Render(3000);
    // The stopped clip fades out over the ramp, then only the one-shot is heard.
    EXPECT_GT(Left(out, 0), 0.5f);
    for (size_t f : {kRamp + 1, 1000ul, 3000ul - 1}) EXPECT_FLOAT_EQ(Left(out, f), 0.5f) << f;
    auto after = Render(1000);
    // 500 + 3000 frames of the 4000 are used up, leaving 500 of the one-shot in this block.
    EXPECT_EQ(PeakOf(after, 2 * 500), 0.f);
}

TEST_F(SoftwareMixerTest, StopBeforeAnythingWasRenderedIsNeverHeard) {
    auto src = mixer.CreateSource();
    mixer.PlayMain(src, Constant(0.9f, 48000), false);
    mixer.StopMain(src);
    // A voice that has made no sound needs no fade-out, so it is dropped without a single sample.
    EXPECT_EQ(PeakOf(Render(512)), 0.f);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(SoftwareMixerTest, PauseHoldsThePlaceAndUnpauseGoesOn) {
    auto src = mixer.CreateSource();
    mixer.PlayMain(src, Ramp(10000), false);
    Render(1000);
    mixer.SetPaused(src, true);
    EXPECT_EQ(PeakOf(Render(2000)), 0.f);
    // The 2000 frames rendered while paused did not move it.
    EXPECT_EQ(mixer.MainPosition(src), 1000u);
    mixer.SetPaused(src, false);
    auto out = Render(1);
    // Index 1000 of the ramp holds 1001 / 10000, the next frame in turn.
    EXPECT_FLOAT_EQ(Left(out, 0), 1001.f / 10000.f);
}

TEST_F(SoftwareMixerTest, StereoClipKeepsItsSides) {
    auto src = mixer.CreateSource();
    // Two frames, left and right interleaved. The clip loops, so out[4] is the left side of its
    // first frame again.
    mixer.PlayMain(src, Engine::MakeClip("lr", 2, {0.1f, -0.2f, 0.3f, -0.4f}), true);
    auto out = Render(4);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[1], -0.2f);
    EXPECT_FLOAT_EQ(out[2], 0.3f);
    EXPECT_FLOAT_EQ(out[3], -0.4f);
    EXPECT_FLOAT_EQ(out[4], 0.1f);
}

TEST_F(SoftwareMixerTest, TapsReceiveEveryRenderedBlock) {
    size_t frames = 0;
    float sum = 0.f;
    // `n` counts frames, so the block holds 2 * n samples.
    int id = mixer.AddTap([&](const float* s, size_t n) {
        frames += n;
        for (size_t i = 0; i < 2 * n; ++i) sum += s[i];
    });
    auto src = mixer.CreateSource();
    mixer.PlayMain(src, Constant(0.5f, 100), false);
    Render(64);
    Render(64);
    mixer.RemoveTap(id);
    Render(64);
    // Two blocks of 64; the third came after the tap was removed.
    EXPECT_EQ(frames, 128u);
    // The clip's 100 frames at 0.5 on both sides; the 28 frames after its end add nothing.
    EXPECT_FLOAT_EQ(sum, 0.5f * 100 * 2);
}

// The device callback renders on its own thread while the main loop plays
// and stops sounds: every voice must still end and nothing may be torn.
TEST_F(SoftwareMixerTest, RenderingOnAnotherThreadWhileSourcesChange) {
    std::atomic<bool> stop{false};
    // A flag set by the device thread and checked after the join, so that the test's expectations
    // stay on the main thread.
    std::atomic<bool> badSample{false};
    std::thread device([&] {
        std::vector<float> out(2 * 256);
        while (!stop) {
            mixer.Render(out.data(), 256);
            for (float s : out)
                if (!std::isfinite(s)) badSample = true;
        }
    });
    auto clip = Constant(0.2f, 2000);
    std::vector<SoftwareMixer::SourceId> sources;
    for (int i = 0; i < 4; ++i) sources.push_back(mixer.CreateSource());
    for (int round = 0; round < 3000; ++round) {
        // 4 sources against 5 actions have no common factor, so every source meets every action
        // within 20 rounds.
        auto s = sources[round % sources.size()];
        switch (round % 5) {
            case 0: mixer.PlayMain(s, clip, round % 2 == 0); break;
            case 1: mixer.PlayOneShot(s, clip); break;
            case 2: mixer.SetVolume(s, (round % 7) / 7.f); break;
            case 3: mixer.StopMain(s); break;
            case 4: mixer.SetPaused(s, round % 3 == 0); break;
        }
    }
    // Done while the device thread is still rendering, so that releasing sources is covered as
    // well.
    for (auto s : sources) mixer.DestroySource(s);
    stop = true;
    // The thread uses the locals above by reference, so it must be finished before they are read
    // or go out of scope.
    device.join();
    EXPECT_FALSE(badSample);
    // Released voices finish their short fade and go.
    Render(SoftwareMixer::kRampFrames + 8);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

// A run nobody hears only moves the voices on: they must reach the same
// frames and end on the same blocks as when their samples are made, or a
// headless run would play differently from the window.
TEST_F(SoftwareMixerTest, SkippingBlocksMovesVoicesExactlyAsRenderingThem) {
    struct Case {
        const char* name;
        size_t clipFrames;
        bool loop;
        // StopMain is called just before the block with this index: with 2, blocks 0 and 1 play in
        // full and the fade falls into block 2.
        size_t stopAfterBlock;  // SIZE_MAX: never stopped
        float volumeAtBlock2;
    };
    // The lengths are chosen against blocks of 1024 frames: 700 ends inside the first, 1024
    // exactly on an edge, 1500 wraps at a different place each time, and 9000 outlasts the 8
    // blocks (8192 frames).
    const Case cases[] = {
        {"a short one-shot ends mid-block", 700, false, SIZE_MAX, 1.f},
        {"a clip ending on a block edge", 1024, false, SIZE_MAX, 1.f},
        {"a loop wraps across blocks", 1500, true, SIZE_MAX, 1.f},
        {"a loop a block long", 1024, true, SIZE_MAX, 0.5f},
        {"a stopped loop fades out", 5000, true, 2, 1.f},
        {"a volume change ramps", 9000, false, SIZE_MAX, 0.2f},
    };
    for (const Case& c : cases) {
        struct Trace {
            bool playing;
            uint64_t position;
            size_t voices;
            bool operator==(const Trace&) const = default;
        };
        auto run = [&](bool render) {
            // Both runs must start from the same empty mixer, or leftover voices would change the
            // counts.
            mixer.Reset();
            auto source = mixer.CreateSource();
            mixer.PlayMain(source, Constant(0.5f, c.clipFrames), c.loop);
            // Ends inside the first block, so the voice count must drop at the same moment in both
            // runs.
            mixer.PlayOneShot(source, Constant(0.25f, 300));
            std::vector<Trace> trace;
            std::vector<float> out(1024 * SoftwareMixer::kChannels);
            for (size_t block = 0; block < 8; ++block) {
                // Changed between blocks; a value of 1 leaves the volume as it was.
                if (block == 2) mixer.SetVolume(source, c.volumeAtBlock2);
                if (block == c.stopAfterBlock) mixer.StopMain(source);
                if (render)
                    mixer.Render(out.data(), 1024);
                else
                    mixer.Skip(1024);
                // Taken after every block, so a difference is reported at the block where it
                // begins and not only at the end.
                trace.push_back({mixer.IsMainPlaying(source), mixer.MainPosition(source), mixer.VoiceCount()});
            }
            return trace;
        };
        const std::vector<Trace> rendered = run(true);
        const std::vector<Trace> skipped = run(false);
        ASSERT_EQ(rendered.size(), skipped.size()) << c.name;
        for (size_t i = 0; i < rendered.size(); ++i) {
            // Compared field by field so that a failure says which one differs.
            EXPECT_EQ(rendered[i].playing, skipped[i].playing) << c.name << ", block " << i;
            EXPECT_EQ(rendered[i].position, skipped[i].position) << c.name << ", block " << i;
            EXPECT_EQ(rendered[i].voices, skipped[i].voices) << c.name << ", block " << i;
        }
    }
}

// A clip kept as 16-bit samples sounds as its floats do: the mixer's output
// differs by no more than the rounding to 16 bits, here through a group
// gain, a source volume, a loop seam and a one-shot layered on top.
TEST_F(SoftwareMixerTest, SixteenBitClipMixesAsItsFloatsWithinRounding) {
    std::vector<float> stereo(2 * 3000);
    for (size_t i = 0; i < 3000; ++i) {
        stereo[2 * i] = 0.45f * std::sin(0.031f * static_cast<float>(i));
        stereo[2 * i + 1] = -0.3f * std::cos(0.017f * static_cast<float>(i)) + 0.1f;
    }
    std::vector<float> shot(900);
    for (size_t i = 0; i < shot.size(); ++i) shot[i] = 0.2f * std::sin(0.2f * static_cast<float>(i));
    auto render = [&](Engine::AudioClip::Storage storage) {
        // Each storage form is rendered from a fresh mixer, so both runs line up frame for frame.
        mixer.Reset();
        GameLikeMixer g;
        // -4 dB is a gain of about 0.63; with the source volume of 0.7 the music is scaled by
        // about 0.44.
        g.m->SetFloat("SongVolume", -4.f);
        auto src = mixer.CreateSource();
        mixer.SetGroup(src, g.songs);
        mixer.SetVolume(src, 0.7f);
        mixer.PlayMain(src, Engine::MakeClip("music", 2, stereo, storage), true);
        mixer.PlayOneShot(src, Engine::MakeClip("shot", 1, shot, storage));
        // 8000 frames cross the seam of the 3000-frame loop twice.
        return Render(8000);
    };
    const auto floats = render(Engine::AudioClip::Storage::Float);
    const auto pcm = render(Engine::AudioClip::Storage::Pcm16);
    ASSERT_EQ(floats.size(), pcm.size());
    // Two silent outputs would agree perfectly, so real sound is required first.
    ASSERT_GT(PeakOf(floats), 0.1f);
    float worst = 0.f;
    for (size_t i = 0; i < floats.size(); ++i) worst = std::max(worst, std::abs(floats[i] - pcm[i]));
    // Two voices, each off by at most half a step before its gains (all below 1).
    EXPECT_LE(worst, 2 * 0.5f / 32767.f + 1e-6f);
    EXPECT_GT(worst, 0.f) << "the 16-bit clip should have been rounded";
}

TEST(AudioClipTest, SixteenBitStorageRoundsClampsAndHalvesTheMemory) {
    struct Case {
        float in;
        int16_t pcm;
    };
    // The scale is 32767 on both sides, so -1 gives -32767 and never -32768. 0.5 * 32767 = 16383.5
    // rounds away from zero to 16384, values beyond 1 are clamped, and NaN becomes 0.
    const Case cases[] = {{0.f, 0},           {1.f, 32767},          {-1.f, -32767},     {0.5f, 16384},
                          {-0.5f, -16384},    {1.f / 32767.f, 1},    {2.5f, 32767},      {-7.f, -32767},
                          {std::nanf(""), 0}, {0.49f / 32767.f, 0}};
    for (const Case& c : cases) EXPECT_EQ(Engine::AudioClip::ToPcm(c.in), c.pcm) << c.in;

    // Five samples for two channels: two whole frames and one left over. The 3 is out of range on
    // purpose.
    const std::vector<float> samples = {0.25f, -0.75f, 0.1f, 3.f, -0.2f};
    auto pcm = Engine::MakeClip("pcm", 2, samples, Engine::AudioClip::Storage::Pcm16);
    auto floats = Engine::MakeClip("floats", 2, samples);
    // A stereo clip drops a stray odd sample either way.
    ASSERT_EQ(pcm->frames(), 2u);
    ASSERT_EQ(floats->frames(), 2u);
    // Four samples are kept: 8 bytes at 16 bits against 16 bytes as floats.
    EXPECT_EQ(pcm->bytes() * 2, floats->bytes());
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(pcm->Sample(i), std::clamp(samples[i], -1.f, 1.f), 0.5f / 32767.f) << i;
    // Float storage keeps the 3 unclamped; only the conversion to 16 bits limits it.
    EXPECT_EQ(floats->samples(), std::vector<float>(samples.begin(), samples.begin() + 4));
    float l = 0.f, r = 0.f;
    // Frame 1 is samples 2 and 3: 0.1 on the left, and on the right the 3 clamped to 1, which
    // 32767 represents exactly.
    pcm->Frame(1, l, r);
    EXPECT_NEAR(l, 0.1f, 0.5f / 32767.f);
    EXPECT_EQ(r, 1.f);
}
