// The synthesised sounds: all there, sane loudness, no clicks, loops that
// join without a seam, and music made of tones rather than noise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/sounds/GameSounds.h"
#include "content/sounds/Synth.h"
#include "engine/audio/SoftwareMixer.h"
#include "game/level/LevelAssets.h"

namespace {

const std::vector<std::string> kExpected = {
    "fx_wax_step",      "fx_wax_step_reverse", "fx_low_parts_heartbeat", "fx_melt_shimmer",   "fx_restore_shimmer",
    "fx_wax_pickup",    "fx_door_open",        "fx_teleport",            "fx_ice_slide",      "fx_win_sparkle",
    "fx_win_chime",     "music_win_tune",      "fx_game_over",           "fx_star_chime",     "ui_click",
    "ui_resume",        "music_ember_lullaby", "music_moonlit_wax",      "music_hearth_waltz", "music_title_theme",
    "music_frost_chimes", "music_pad_dance", "fx_wall_bump"};

bool IsMusicLoop(const std::string& name) {
    for (auto m : Content::MusicNames())
        if (m == name) return true;
    return false;
}

// One channel of a clip.
std::vector<float> Channel(const Engine::AudioClip& c, int ch) {
    std::vector<float> out(c.frames());
    for (size_t i = 0; i < c.frames(); ++i) out[i] = c.Sample(i * c.channels() + ch);
    return out;
}

double RmsDb(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return 10.0 * std::log10(sum / s.size() + 1e-30);
}

class EachSound : public ::testing::TestWithParam<std::string> {
protected:
    Engine::AudioClipPtr clip = Content::FindSound(GetParam());
};

}  // namespace

TEST_P(EachSound, ExistsWithSaneLoudnessAndNoClipping) {
    ASSERT_TRUE(clip) << GetParam();
    EXPECT_EQ(clip->name(), GetParam());
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_GT(clip->length(), 0.03f);
    // Effects are short; the music loops are long enough not to tire.
    if (IsMusicLoop(GetParam()))
        EXPECT_GE(clip->length(), 30.f);
    else
        EXPECT_LT(clip->length(), 12.f);
    float peak = 0;
    for (float s : clip->samples()) {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::abs(s));
    }
    EXPECT_LE(peak, 0.5f);
    EXPECT_GE(peak, 0.2f);
    for (int ch = 0; ch < clip->channels(); ++ch) {
        double db = RmsDb(Channel(*clip, ch));
        EXPECT_GT(db, -32.0) << "too quiet";
        EXPECT_LT(db, -10.0) << "too loud";
    }
}

TEST_P(EachSound, StartsAndEndsWithoutAClick) {
    ASSERT_TRUE(clip);
    for (int ch = 0; ch < clip->channels(); ++ch) {
        auto s = Channel(*clip, ch);
        // The largest step between neighbouring samples inside the sound: a
        // click is a step far beyond it.
        std::vector<float> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        float typicalHigh = steps[steps.size() * 999 / 1000];
        if (Content::IsLoopingSound(GetParam())) {
            float seam = std::abs(s.front() - s.back());
            EXPECT_LE(seam, std::max(typicalHigh, 1e-4f)) << "seam of channel " << ch;
        } else {
            EXPECT_LT(std::abs(s.front()), 0.02f) << "onset of channel " << ch;
            EXPECT_LT(std::abs(s.back()), 1e-3f) << "end of channel " << ch;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GameSounds, EachSound, ::testing::ValuesIn(kExpected),
                         [](const auto& info) { return info.param; });

TEST(GameSoundsTest, EveryClipIsRegisteredByName) {
    Content::RegisterSounds();
    auto all = Content::Sounds().All();
    EXPECT_EQ(all.size() + Content::MusicNames().size(), kExpected.size());
    for (const auto& name : kExpected) EXPECT_EQ(Engine::AudioClips::Find(name), Content::FindSound(name)) << name;
}

TEST(GameSoundsTest, MusicIsMadeOnFirstUseAndOnlyOnce) {
    Engine::AudioClips::Clear();
    Content::RegisterSounds();
    auto made = [] {
        size_t n = 0;
        for (const auto& clip : Engine::AudioClips::All()) n += IsMusicLoop(clip->name());
        return n;
    };
    EXPECT_EQ(made(), 0u) << "the start makes no music";
    auto first = Engine::AudioClips::Find("music_pad_dance");
    ASSERT_TRUE(first);
    EXPECT_EQ(made(), 1u);
    EXPECT_EQ(Engine::AudioClips::Find("music_pad_dance"), first);
    EXPECT_EQ(Content::FindSound("music_pad_dance"), first);
    // Once another tune plays and nothing holds this one, it is let go.
    auto next = Content::FindSound("music_frost_chimes");
    first.reset();
    EXPECT_EQ(made(), 1u);
}

// The start waits for no sound: each is made when a scene first asks for it,
// once, and a run that never asks for one never makes it.
TEST(GameSoundsTest, EffectsAreMadeOnFirstUseAndOnlyOnce) {
    Engine::AudioClips::Clear();
    Content::RegisterSounds();
    EXPECT_TRUE(Engine::AudioClips::All().empty());
    auto click = Content::FindSound("ui_click");
    ASSERT_TRUE(click);
    auto all = Engine::AudioClips::All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], click);
    EXPECT_EQ(Engine::AudioClips::Find("ui_click"), click);
    EXPECT_EQ(Content::EffectNames().size() + Content::MusicNames().size(), kExpected.size());
}

// Every sound is kept as 16-bit samples, half of what floats take; a music
// loop, made as it plays, holds only a few seconds of them however much of
// it was heard.
TEST_P(EachSound, IsKeptInTwoBytesASampleAndMusicOnlyInPart) {
    ASSERT_TRUE(clip);
    const size_t samples = clip->frames() * static_cast<size_t>(clip->channels());
    if (!IsMusicLoop(GetParam())) {
        EXPECT_EQ(clip->bytes(), samples * 2);
        return;
    }
    float l = 0.f, r = 0.f;
    for (size_t f = 0; f < clip->frames(); f += 4800) clip->Frame(f, l, r);
    EXPECT_GT(clip->bytes(), 0u);
    EXPECT_LE(clip->bytes(), 4 * Engine::AudioClip::kStreamSegmentFrames * 2 * sizeof(int16_t));
    EXPECT_LT(clip->bytes() * 8, samples * 2);
}

// Each world has its own tune, the menus another.
TEST(GameSoundsTest, EveryWorldHasItsOwnTuneAndTheMenusAnother) {
    std::set<std::string> tunes;
    const auto levels = LevelAssets::Shipped().Levels();
    for (size_t i = 0; i < levels.size(); ++i) {
        tunes.insert(levels[i]->SoundBackground());
        // Levels of one world share their tune.
        if (i % 6) EXPECT_EQ(levels[i]->SoundBackground(), levels[i - i % 6]->SoundBackground()) << i;
    }
    EXPECT_EQ(tunes.size(), (levels.size() + 5) / 6);
    EXPECT_FALSE(tunes.count("music_title_theme"));
}

// A loop that repeats one bar tires at once: the quarters of each loop differ
// from each other as much as different music does.
TEST(GameSoundsTest, MusicLoopsAreMadeOfPhrasesNotOneBarRepeated) {
    for (auto name : Content::MusicNames()) {
        auto s = Channel(*Content::FindSound(name), 0);
        const size_t q = s.size() / 4;
        double energy = 0;
        for (size_t i = 0; i < q; ++i) energy += double(s[i]) * s[i];
        for (int k = 1; k < 4; ++k) {
            double diff = 0;
            for (size_t i = 0; i < q; ++i) {
                double d = double(s[i]) - s[k * q + i];
                diff += d * d;
            }
            EXPECT_GT(diff / energy, 0.3) << name << ": quarter " << k << " repeats the first";
        }
    }
}

// Small speakers play little below 150 Hz: the heartbeat keeps a good share
// of its energy above that (a four-pole high-pass at 150 Hz).
TEST(GameSoundsTest, HeartbeatIsHeardAbove150Hertz) {
    auto s = Channel(*Content::FindSound("fx_low_parts_heartbeat"), 0);
    double total = 0;
    for (float v : s) total += double(v) * v;
    std::vector<double> x(s.begin(), s.end());
    const double rc = 1.0 / (2.0 * 3.14159265358979 * 150.0), dt = 1.0 / 48000.0, a = rc / (rc + dt);
    for (int stage = 0; stage < 4; ++stage) {
        double y = 0, prev = 0;
        for (double& v : x) {
            y = a * (y + v - prev);
            prev = v;
            v = y;
        }
    }
    double high = 0;
    for (double v : x) high += v * v;
    EXPECT_GT(high / total, 0.03);
}

TEST(GameSoundsTest, EveryLevelNamesALoopingTune) {
    for (const LevelSettings* level : LevelAssets::Shipped().Levels()) {
        auto clip = Content::FindSound(level->SoundBackground());
        ASSERT_TRUE(clip) << "level " << level->Number() << " names \"" << level->SoundBackground() << "\"";
        EXPECT_TRUE(Content::IsLoopingSound(clip->name()));
        EXPECT_GE(clip->length(), 30.f);
        EXPECT_EQ(clip->channels(), 2);
    }
}

// Noise crosses zero about every other sample; tones of a few hundred hertz
// far less often.
TEST(GameSoundsTest, MusicIsMadeOfTonesNotNoise) {
    std::vector<std::string_view> names = Content::MusicNames();
    names.push_back("music_win_tune");
    for (auto name : names) {
        auto s = Channel(*Content::FindSound(name), 0);
        size_t crossings = 0;
        for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
        EXPECT_LT(double(crossings) / s.size(), 0.05) << name;
    }
}

TEST(GameSoundsTest, TheTunesAreDifferent) {
    const auto& names = Content::MusicNames();
    std::vector<std::vector<float>> tunes;
    for (auto name : names) tunes.push_back(Content::FindSound(name)->samples());
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(tunes[i], tunes[j]) << names[i] << " " << names[j];
}

TEST(GameSoundsTest, RecipesAreDeterministic) {
    EXPECT_EQ(Content::Recipes::IceSlide()->samples(), Content::FindSound("fx_ice_slide")->samples());
    EXPECT_EQ(Content::Recipes::HearthWaltz()->samples(), Content::FindSound("music_hearth_waltz")->samples());
}

// A note that rings past the end of a loop carries on at its start.
TEST(SynthTest, CircularBufferWrapsATailToTheStart) {
    Content::Synth::Buffer loop(0.5f, 1, true);
    Content::Synth::Tone t;
    t.freq = 440.f;
    t.start = 0.4f;
    t.length = 0.3f;
    t.attack = 0.01f;
    Content::Synth::AddTone(loop, t);
    EXPECT_EQ(loop.frames(), 24000u);
    float early = 0;
    for (size_t i = 0; i < 4800; ++i) early = std::max(early, std::abs(loop.samples()[i]));
    EXPECT_GT(early, 0.3f);

    Content::Synth::Buffer once(0.5f, 1, false);
    Content::Synth::AddTone(once, t);
    EXPECT_GE(once.frames(), size_t(0.75f * 48000));  // grew to fit the tail
    float start = 0;
    for (size_t i = 0; i < 4800; ++i) start = std::max(start, std::abs(once.samples()[i]));
    EXPECT_EQ(start, 0.f);
}

TEST(SynthTest, CentredPanKeepsMonoLoudnessOnBothSides) {
    float l, r;
    Content::Synth::PanGains(0.f, l, r);
    EXPECT_NEAR(l, 1.f, 1e-5);
    EXPECT_NEAR(r, 1.f, 1e-5);
    Content::Synth::PanGains(-1.f, l, r);
    EXPECT_NEAR(r, 0.f, 1e-5);
    EXPECT_NEAR(l * l + r * r, 2.f, 1e-4);
}

// A loop made a second at a time as it plays holds the very samples of the
// loop made whole: notes that cross a second's edge, ring past the loop's
// end into its start, or start beyond it, and through the mixer too.
TEST(SynthTest, AStreamedLoopSoundsAsTheWholeLoop) {
    using namespace Content::Synth;
    const float seconds = 2.5f;
    auto compose = [](Buffer& b) {
        AddPart(b, Voice::Pad, {{60, 0.f, 2.f}, {64, 1.5f, 2.f}}, 120.f, 0.3f, -0.4f);
        AddPart(b, Voice::MusicBox, {{72, 1.9f, 0.5f}, {76, 4.6f, 1.f}}, 120.f, 0.4f, 0.3f);
        Tone glide = Instrument(Voice::Flute, 67, 0.9f, 0.6f, 0.2f, 0.1f);
        glide.glideTo = glide.freq * 1.5f;
        AddTone(b, glide);
        Noise hiss;
        hiss.start = 2.2f;
        hiss.length = 0.6f;
        AddNoise(b, hiss);
    };
    Buffer whole(seconds, 2, true);
    compose(whole);
    auto made = Finish(whole, 0.3f, "whole");
    auto streamed = StreamLoop(seconds, 2, compose, 0.3f, "streamed");
    ASSERT_EQ(streamed->storage(), Engine::AudioClip::Storage::Streamed);
    ASSERT_EQ(streamed->frames(), made->frames());
    const std::vector<float> expected = made->samples();
    EXPECT_EQ(streamed->samples(), expected);
    // Read the way the mixer reads, frame by frame, round the seam twice.
    for (size_t i = 0; i < 2 * streamed->frames(); i += 7) {
        const size_t f = (i + streamed->frames() - 3000) % streamed->frames();
        float l = 0.f, r = 0.f;
        streamed->Frame(f, l, r);
        ASSERT_EQ(l, expected[2 * f]) << f;
        ASSERT_EQ(r, expected[2 * f + 1]) << f;
    }
    // Only a few seconds are held, however much was read.
    EXPECT_LE(streamed->bytes(), 4 * Engine::AudioClip::kStreamSegmentFrames * 2 * sizeof(int16_t));

    // Through the mixer, looping past the seam, both sound the same.
    auto& mixer = Engine::SoftwareMixer::Default();
    auto play = [&](const Engine::AudioClipPtr& clip) {
        mixer.Reset();
        auto src = mixer.CreateSource();
        mixer.SetVolume(src, 0.8f);
        mixer.PlayMain(src, clip, true);
        std::vector<float> out(2 * 3 * 48000);
        for (size_t at = 0; at < out.size(); at += 2 * 512)
            mixer.Render(out.data() + at, std::min<size_t>(512, (out.size() - at) / 2));
        mixer.Reset();
        return out;
    };
    const auto heard = play(streamed);
    EXPECT_GT(*std::max_element(heard.begin(), heard.end()), 0.05f);
    EXPECT_EQ(heard, play(made));
}
