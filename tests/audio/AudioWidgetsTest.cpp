// The mute toggles, the volume sliders and the level music hand-over.
#include <gtest/gtest.h>

#include "SoundWorld.h"

#include <type_traits>
#include "game/audio/AudioClipSetterOnAwake.h"
#include "game/audio/AudioToggle.h"
#include "engine/core/Log.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/audio/LevelMusic.h"
#include "game/audio/LevelMusicStarter.h"
#include "game/audio/SoundSlider.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelAssets.h"

using namespace AudioTest;
using namespace Ashgrove::Core;
using Engine::PlayerPrefs;

namespace {

// Builds the real widgets on world objects and follows a user's action through to its effects: a
// click or slider change reaches the SoundManager, which stores the setting in PlayerPrefs, and
// the widget shows the result. The level music tests go the other way, from the game manager's
// current level to the clip on a player. Sound objects are made before the widgets that use them,
// and stored preferences before the sound objects, which read them. A frame is run wherever a
// widget needs its start or its refresh.
class AudioWidgetsTest : public SoundWorld {
protected:
    template <typename Widget, typename Value>
    std::pair<Widget*, Value*> MakeWidget(const char* name) {
        Engine::World::BuildBatch batch(*world);
        Engine::GameObject& go = world->CreateGameObject(name);
        auto& value = go.AddComponent<Value>();
        // Sliders get the 0 to 100 range before the widget joins them, so that their values are
        // percentages.
        if constexpr (std::is_same_v<Value, Engine::Slider>) {
            value.minValue = 0.f;
            value.maxValue = 100.f;
        }
        auto& widget = go.AddComponent<Widget>();
        return {&widget, &value};
    }

    // A left click as the event system delivers it: to every click handler
    // of the object, the toggle's own included.
    static void Click(Engine::Component* widget) {
        Engine::PointerEventData e;
        Engine::ExecuteEvents::Execute<Engine::IPointerClickHandler>(
            &widget->gameObject(), [&](Engine::IPointerClickHandler& h) { h.OnPointerClick(e); });
    }

    // The game manager on the shipped level chain, at level `number`.
    void MakeGameManager(int number) {
        Engine::World::BuildBatch batch(*world);
        auto& gm = world->CreateGameObject("GameManager").AddComponent<GameManager>();
        // The level chain is filled in before LoadLevelSettings is asked for `number`.
        gm.firstLevel = LevelAssets::Shipped().FirstLevel();
        gm._levelSettings = LevelAssets::Shipped().Levels();
        gm.LoadLevelSettings(number);
    }
};

}  // namespace

TEST_F(AudioWidgetsTest, ToggleIsTickedWhileItsTypeIsSwitchedOff) {
    SoundManager& m = MakeSoundObjects();
    auto [toggle, value] = MakeWidget<AudioToggle, Engine::Toggle>("FxToggle");
    toggle->soundType = SoundType::FX;
    Frames(1);
    // Ticked means muted, so the value is the reverse of the sound type's switch.
    EXPECT_FALSE(value->isOn());
    Click(toggle);
    EXPECT_FALSE(m.IsFxEnabled);
    // The default of 7 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("PauseFxState", 7), 0);
    Frames(1);
    // Read only after a frame: the click also flips the toggle itself, and the refresh then sets
    // it from the switch.
    EXPECT_TRUE(value->isOn());
    Click(toggle);
    EXPECT_TRUE(m.IsFxEnabled);
    Frames(1);
    EXPECT_FALSE(value->isOn());
}

TEST_F(AudioWidgetsTest, EachToggleFlipsOnlyItsOwnSwitch) {
    SoundManager& m = MakeSoundObjects();
    auto [songs, songValue] = MakeWidget<AudioToggle, Engine::Toggle>("SongToggle");
    songs->soundType = SoundType::SONG;
    auto [ui, uiValue] = MakeWidget<AudioToggle, Engine::Toggle>("UiToggle");
    ui->soundType = SoundType::UI;
    auto [odd, oddValue] = MakeWidget<AudioToggle, Engine::Toggle>("OddToggle");
    // A value outside the sound types used here, which must match no switch.
    odd->soundType = static_cast<SoundType>(9);
    Frames(1);
    Click(songs);
    EXPECT_FALSE(m.IsSongEnable);
    EXPECT_TRUE(m.IsUIEnabled);
    Click(ui);
    EXPECT_FALSE(m.IsUIEnabled);
    Click(odd);  // nothing
    EXPECT_TRUE(m.IsFxEnabled);
    Frames(1);
    EXPECT_TRUE(songValue->isOn());
    EXPECT_TRUE(uiValue->isOn());
    EXPECT_FALSE(oddValue->isOn());  // its own flip is put back
}

TEST_F(AudioWidgetsTest, SliderShowsTheStoredVolumeWithoutWritingIt) {
    // Written before the sound objects exist, as a setting from an earlier run would be.
    PlayerPrefs::SetInt("UiVolume", -25);
    MakeSoundObjects();
    auto [slider, value] = MakeWidget<SoundSlider, Engine::Slider>("UiSlider");
    slider->type = SoundType::UI;
    int changes = 0;
    value->onValueChanged.AddListener([&](float) { ++changes; });
    Frames(1);
    EXPECT_EQ(value->value(), 38.f);
    // The conversion does not round-trip: -25 shows as 38, but 38 stores -24. Writing back on
    // display would make the volume creep each time the slider appears.
    EXPECT_EQ(PlayerPrefs::GetInt("UiVolume", 0), -25);  // 38 % would have stored -24
    EXPECT_EQ(changes, 1);
}

TEST_F(AudioWidgetsTest, SliderValueIsTruncatedToWholePercent) {
    SoundManager& m = MakeSoundObjects();
    auto [slider, value] = MakeWidget<SoundSlider, Engine::Slider>("MusicSlider");
    slider->type = SoundType::SONG;
    Frames(1);
    // 37.8 is cut to 37, which stores -25; rounding up to 38 would store -24. Reading -25 back
    // gives 38, hence the next check.
    value->SetValue(37.8f);
    EXPECT_EQ(PlayerPrefs::GetInt("SongVolume", 0), -25);
    EXPECT_EQ(m.GetVolumePercent(SoundType::SONG), 38);
    value->SetValue(0.f);
    // The bottom of the slider is -80 dB, which the mixer treats as silence.
    EXPECT_EQ(PlayerPrefs::GetInt("SongVolume", 0), -80);
}

TEST_F(AudioWidgetsTest, ClipSetterHandsTheLevelMusicToThePlayer) {
    MakeGameManager(2);
    MakeSoundObjects();
    auto& player = MakePlayer("Music");
    {
        Engine::World::BuildBatch batch(*world);
        // `player` is assigned while the batch is open. No frame follows, so the hand-over must be
        // done by the time the batch closes.
        world->CreateGameObject("Setter").AddComponent<AudioClipSetterOnAwake>().player = &player;
    }
    ASSERT_TRUE(player.Clip);
    EXPECT_EQ(player.Clip->name(), LevelAssets::Shipped().FindLevel(2)->SoundBackground());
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
    EXPECT_EQ(source->clip()->name(), LevelAssets::Shipped().FindLevel(3)->SoundBackground());
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->outputAudioMixerGroup()->name(), "Songs");
    // With the frame above, 45 frames or 0.75 s: half of the 1.5 s fade.
    Frames(44);
    EXPECT_NEAR(source->volume(), 0.5f, 0.03f);
    // 90 frames in all, the full 1.5 s; the volume stops at exactly 1.
    Frames(45);
    EXPECT_EQ(source->volume(), 1.f);
}

TEST_F(AudioWidgetsTest, LevelThatNamesNoKnownMusicStaysQuietWithAWarning) {
    LevelSettings silent(42, {0, 0, 0}, 1, 2, nullptr, nullptr, "music_nobody_wrote");
    // Must exist before the call whose warning it is to catch.
    Engine::LogCapture log;
    EXPECT_EQ(LevelMusicClip(&silent), nullptr);
    EXPECT_TRUE(log.Contains("No audio clip named \"music_nobody_wrote\""));
    LevelSettings none(43, {0, 0, 0}, 1, 2, nullptr, nullptr, "");
    EXPECT_EQ(LevelMusicClip(&none), nullptr);
    // No level at all is allowed too and gives no clip.
    EXPECT_EQ(LevelMusicClip(nullptr), nullptr);
}
