// The mute toggles, the volume sliders and the level music hand-over.
#include <gtest/gtest.h>

#include "SoundWorld.h"
#include "game/audio/AudioClipSetterOnAwake.h"
#include "game/audio/AudioToggle.h"
#include "engine/core/Log.h"
#include "game/audio/LevelMusic.h"
#include "game/audio/LevelMusicStarter.h"
#include "game/audio/SoundSlider.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelAssets.h"

using namespace AudioTest;
using namespace Ashgrove::Core;
using Engine::PlayerPrefs;

namespace {

class AudioWidgetsTest : public SoundWorld {
protected:
    template <typename Widget, typename Value>
    std::pair<Widget*, Value*> MakeWidget(const char* name) {
        Engine::World::BuildBatch batch(*world);
        Engine::GameObject& go = world->CreateGameObject(name);
        auto& value = go.AddComponent<Value>();
        auto& widget = go.AddComponent<Widget>();
        return {&widget, &value};
    }

    // The game manager on the shipped level chain, at level `number`.
    void MakeGameManager(int number) {
        Engine::World::BuildBatch batch(*world);
        auto& gm = world->CreateGameObject("GameManager").AddComponent<GameManager>();
        gm.firstLevel = LevelAssets::Shipped().FirstLevel();
        gm._levelSettings = LevelAssets::Shipped().Levels();
        gm.LoadLevelSettings(number);
    }
};

}  // namespace

TEST_F(AudioWidgetsTest, ToggleIsTickedWhileItsTypeIsSwitchedOff) {
    SoundManager& m = MakeSoundObjects();
    auto [toggle, value] = MakeWidget<AudioToggle, ToggleValue>("FxToggle");
    toggle->soundType = SoundType::FX;
    Frames(1);
    EXPECT_FALSE(value->isOn());
    toggle->OnPointerClick();
    EXPECT_FALSE(m.IsFxEnabled);
    EXPECT_EQ(PlayerPrefs::GetInt("PauseFxState", 7), 0);
    Frames(1);
    EXPECT_TRUE(value->isOn());
    toggle->OnPointerClick();
    EXPECT_TRUE(m.IsFxEnabled);
    Frames(1);
    EXPECT_FALSE(value->isOn());
}

TEST_F(AudioWidgetsTest, EachToggleFlipsOnlyItsOwnSwitch) {
    SoundManager& m = MakeSoundObjects();
    auto [songs, songValue] = MakeWidget<AudioToggle, ToggleValue>("SongToggle");
    songs->soundType = SoundType::SONG;
    auto [ui, uiValue] = MakeWidget<AudioToggle, ToggleValue>("UiToggle");
    ui->soundType = SoundType::UI;
    auto [odd, oddValue] = MakeWidget<AudioToggle, ToggleValue>("OddToggle");
    odd->soundType = static_cast<SoundType>(9);
    Frames(1);
    songs->OnPointerClick();
    EXPECT_FALSE(m.IsSongEnable);
    EXPECT_TRUE(m.IsUIEnabled);
    ui->OnPointerClick();
    EXPECT_FALSE(m.IsUIEnabled);
    odd->OnPointerClick();  // nothing
    EXPECT_TRUE(m.IsFxEnabled);
    Frames(1);
    EXPECT_TRUE(songValue->isOn());
    EXPECT_TRUE(uiValue->isOn());
}

TEST_F(AudioWidgetsTest, SliderShowsTheStoredVolumeWithoutWritingIt) {
    PlayerPrefs::SetInt("UiVolume", -25);
    MakeSoundObjects();
    auto [slider, value] = MakeWidget<SoundSlider, SliderValue>("UiSlider");
    slider->type = SoundType::UI;
    int changes = 0;
    value->onValueChanged.AddListener([&](float) { ++changes; });
    Frames(1);
    EXPECT_EQ(value->value(), 38.f);
    EXPECT_EQ(PlayerPrefs::GetInt("UiVolume", 0), -25);  // 38 % would have stored -24
    EXPECT_EQ(changes, 1);
}

TEST_F(AudioWidgetsTest, SliderValueIsTruncatedToWholePercent) {
    SoundManager& m = MakeSoundObjects();
    auto [slider, value] = MakeWidget<SoundSlider, SliderValue>("MusicSlider");
    slider->type = SoundType::SONG;
    Frames(1);
    value->SetValue(37.8f);
    EXPECT_EQ(PlayerPrefs::GetInt("SongVolume", 0), -25);
    EXPECT_EQ(m.GetVolumePercent(SoundType::SONG), 38);
    value->SetValue(0.f);
    EXPECT_EQ(PlayerPrefs::GetInt("SongVolume", 0), -80);
}

TEST_F(AudioWidgetsTest, ClipSetterHandsTheLevelMusicToThePlayer) {
    MakeGameManager(2);
    MakeSoundObjects();
    auto& player = MakePlayer("Music");
    {
        Engine::World::BuildBatch batch(*world);
        world->CreateGameObject("Setter").AddComponent<AudioClipSetterOnAwake>().player = &player;
    }
    ASSERT_TRUE(player.Clip);
    EXPECT_EQ(player.Clip->name(), "music_moonlit_wax");
    // Play() plays what the source holds, and it holds nothing yet.
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioWidgetsTest, LevelMusicStartsLoopingAndFadesInOverOneAndAHalfSeconds) {
    MakeGameManager(3);
    MakeSoundObjects();
    {
        Engine::World::BuildBatch batch(*world);
        Content::CreateLevelMusic(*world);
    }
    auto* music = world->Find("LevelMusic")->GetComponent<AudioSourcePlayer>();
    Frames(1);
    Engine::AudioSource* source = music->audioSource();
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->name(), "music_hearth_waltz");
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->outputAudioMixerGroup()->name(), "Songs");
    Frames(44);
    EXPECT_NEAR(source->volume(), 0.5f, 0.03f);
    Frames(45);
    EXPECT_EQ(source->volume(), 1.f);
}

TEST_F(AudioWidgetsTest, LevelThatNamesNoKnownMusicStaysQuietWithAWarning) {
    LevelSettings silent(42, {0, 0, 0}, 1, 2, nullptr, nullptr, "music_nobody_wrote");
    Engine::LogCapture log;
    EXPECT_EQ(LevelMusicClip(&silent), nullptr);
    EXPECT_TRUE(log.Contains("No audio clip named \"music_nobody_wrote\""));
    LevelSettings none(43, {0, 0, 0}, 1, 2, nullptr, nullptr, "");
    EXPECT_EQ(LevelMusicClip(&none), nullptr);
    EXPECT_EQ(LevelMusicClip(nullptr), nullptr);
}
