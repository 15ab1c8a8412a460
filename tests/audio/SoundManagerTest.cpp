// Switches, volumes in percent, pause and play, the shared effects player.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "SoundWorld.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/flow/PlayerPrefsMgr.h"

using namespace AudioTest;
using Ashgrove::Core::SoundManager;
using Ashgrove::Core::SoundType;
using Engine::PlayerPrefs;

namespace {
// Drives the sound manager through its public calls and checks the result in the mixer's
// parameters and in the settings store. Volumes live in SongVolume, UiVolume and FxVolume. The UI
// and effects switches have parameters of their own, UIVolume and FXVolume, which differ from the
// volumes only in letter case, while the song switch shares SongVolume. Pause and Play act on the
// three volume parameters, and that sharing explains why songs behave differently from the other
// two in several tests.
class SoundManagerTest : public SoundWorld {};
}  // namespace

TEST_F(SoundManagerTest, FirstRunHasFullVolumesAndEverySwitchOn) {
    SoundManager& m = MakeSoundObjects();
    Frames(1);
    // With no key stored, a volume counts as 0 dB, and 0 dB is 100 percent.
    for (SoundType t : {SoundType::SONG, SoundType::UI, SoundType::FX}) EXPECT_EQ(m.GetVolumePercent(t), 100);
    for (const char* p : kParameters) EXPECT_EQ(Param(p), 0.f) << p;
    EXPECT_TRUE(m.IsSongEnable && m.IsUIEnabled && m.IsFxEnabled);
    // Showing the defaults writes nothing.
    EXPECT_FALSE(PlayerPrefs::HasKey("SongVolume"));
}

TEST_F(SoundManagerTest, StoredVolumesAreAppliedBeforeTheFirstFrame) {
    PlayerPrefs::SetInt("SongVolume", -18);
    PlayerPrefs::SetInt("UiVolume", -80);
    PlayerPrefs::SetInt("FxVolume", -7);
    MakeSoundObjects();
    Frames(1);
    EXPECT_EQ(Param("SongVolume"), -18.f);
    EXPECT_EQ(Param("UiVolume"), -80.f);
    EXPECT_EQ(Param("FxVolume"), -7.f);
    // The switch parameters keep the values the mixer starts with.
    EXPECT_EQ(Param("UIVolume"), 0.f);
    EXPECT_EQ(Param("FXVolume"), 0.f);
}

// The store keeps whole decibels, cut towards zero, so a percentage can come back changed. For 37
// percent, 60 * log10(0.37) is about -25.9 and is stored as -25; reading gives 10^(-25/60), about
// 0.383, so 38. Zero percent is stored as -80, which reads back as 0.046 and is cut to 4.
TEST_F(SoundManagerTest, PercentRoundTripsThroughStoredDecibels) {
    struct Case {
        int percent, stored, readBack;
    };
    const Case cases[] = {{0, -80, 4},  {10, -60, 10}, {37, -25, 38}, {50, -18, 50},
                          {75, -7, 76}, {90, -2, 92},  {99, 0, 100},  {100, 0, 100}};
    SoundManager& m = MakeSoundObjects();
    Frames(1);
    for (const Case& c : cases) {
        m.SetVolumePercent(c.percent, SoundType::FX);
        // The default 12345 matches no expected value, so a key that was never written fails here.
        EXPECT_EQ(PlayerPrefs::GetInt("FxVolume", 12345), c.stored) << c.percent;
        EXPECT_EQ(m.GetVolumePercent(SoundType::FX), c.readBack) << c.percent;
    }
    // The mixer gets the exact level, not the truncated one.
    m.SetVolumePercent(50, SoundType::SONG);
    EXPECT_NEAR(Param("SongVolume"), -18.0618f, 1e-3);
    m.SetVolumePercent(0, SoundType::UI);
    EXPECT_EQ(Param("UiVolume"), -80.f);
    EXPECT_EQ(PlayerPrefs::GetInt("UiVolume", 1), -80);
}

// Decibels are 60 * log10(linear), and the way back is 10^(dB / 60). Zero has no logarithm and is
// given -80. That value is not a lower limit for other inputs: 0.01 gives 60 * -2 = -120.
TEST_F(SoundManagerTest, ConversionsUseTheFactorSixty) {
    EXPECT_EQ(SoundManager::LinearToDecibel(0.f), -80.f);
    EXPECT_FLOAT_EQ(SoundManager::LinearToDecibel(1.f), 0.f);
    EXPECT_FLOAT_EQ(SoundManager::LinearToDecibel(0.01f), -120.f);
    EXPECT_FLOAT_EQ(SoundManager::DecibelToLinear(-60.f), 0.1f);
    EXPECT_FLOAT_EQ(SoundManager::DecibelToLinear(0.f), 1.f);
}

TEST_F(SoundManagerTest, SwitchesWriteTheirKeysAndActOnTheirOwnParameters) {
    SoundManager& m = MakeSoundObjects();
    Frames(1);
    m.SetVolumePercent(50, SoundType::FX);
    m.EnableFx(false);
    EXPECT_FALSE(m.IsFxEnabled);
    // A stored switch is 0 or 1, so the default 7 shows up a key that was not written.
    EXPECT_EQ(PlayerPrefs::GetInt("PauseFxState", 7), 0);
    EXPECT_EQ(Param("FXVolume"), -80.f);
    EXPECT_NEAR(Param("FxVolume"), -18.06f, 0.01);  // the volume is its own parameter
    m.EnableUI(false);
    EXPECT_EQ(PlayerPrefs::GetInt("PauseUIState", 7), 0);
    EXPECT_EQ(Param("UIVolume"), -80.f);
    m.EnableUI(true);
    EXPECT_EQ(PlayerPrefs::GetInt("PauseUIState", 7), 1);
    EXPECT_EQ(Param("UIVolume"), 0.f);
    // Songs share one parameter between switch and volume.
    m.SetVolumePercent(50, SoundType::SONG);
    // Switching off overwrites the -18 dB just set for 50 percent, and switching on writes a plain
    // 0 dB. The UI and effects switches leave their volumes alone because they use separate
    // parameters.
    m.EnableSong(false);
    EXPECT_EQ(PlayerPrefs::GetInt("PauseSongsState", 7), 0);
    EXPECT_EQ(Param("SongVolume"), -80.f);
    m.EnableSong(true);
    EXPECT_EQ(Param("SongVolume"), 0.f);
}

TEST_F(SoundManagerTest, FirstPauseDecidesAndOnePlayRestoresEverything) {
    PlayerPrefs::SetInt("SongVolume", -18);
    PlayerPrefs::SetInt("UiVolume", -2);
    PlayerPrefs::SetInt("FxVolume", -7);
    SoundManager& m = MakeSoundObjects();
    Frames(1);
    // The arguments are effects, songs, UI, in that order.
    m.Pause(true, false, false);
    EXPECT_EQ(Param("FxVolume"), -80.f);
    EXPECT_EQ(Param("SongVolume"), -18.f);
    // A pause that is already running is not widened: songs and UI keep their levels although this
    // call names them.
    m.Pause(true, true, true);  // adds nothing
    EXPECT_EQ(Param("SongVolume"), -18.f);
    EXPECT_EQ(Param("UiVolume"), -2.f);
    m.Play();
    EXPECT_FALSE(m.isPaused());
    EXPECT_EQ(Param("FxVolume"), -7.f);

    m.Pause(true, true, true);
    // A narrower second pause does not release anything either, so all three stay at -80 until
    // Play.
    m.Pause(true, false, false);
    for (const char* p : {"SongVolume", "UiVolume", "FxVolume"}) EXPECT_EQ(Param(p), -80.f) << p;
    m.Play();
    EXPECT_EQ(Param("SongVolume"), -18.f);
    EXPECT_EQ(Param("UiVolume"), -2.f);
    EXPECT_EQ(Param("FxVolume"), -7.f);
    // Play while not paused does nothing.
    Content::GameMixer()->SetFloat("FxVolume", -33.f);
    m.Play();
    EXPECT_EQ(Param("FxVolume"), -33.f);
}

// The store takes the new volume at once, while the mixer keeps the pause's -80. Ten percent is 60
// * log10(0.1) = -60 dB, and Play brings that level rather than the one heard before the pause.
TEST_F(SoundManagerTest, VolumeChangedDuringAPauseIsStoredAndHeardAfterPlay) {
    SoundManager& m = MakeSoundObjects();
    Frames(1);
    m.Pause(false, true, false);
    m.SetVolumePercent(10, SoundType::SONG);
    EXPECT_EQ(PlayerPrefs::GetInt("SongVolume", 0), -60);
    EXPECT_EQ(Param("SongVolume"), -80.f);
    m.Play();
    EXPECT_EQ(Param("SongVolume"), -60.f);
}

TEST_F(SoundManagerTest, PauseNeverUndoesASwitchButPlayBringsSongsBack) {
    SoundManager& m = MakeSoundObjects();
    Frames(1);
    // The switch silences FXVolume, while Pause and Play move FxVolume, so Play cannot undo it.
    m.EnableFx(false);
    m.Pause(true, true, true);
    m.Play();
    EXPECT_EQ(Param("FXVolume"), -80.f);  // effects stay silent
    // Here the switch and the pause write the same parameter. Play puts the song volume back over
    // the switch's -80, which is 0 dB as no volume is stored, and the flag still says off.
    m.EnableSong(false);
    m.Pause(true, true, true);
    m.Play();
    EXPECT_EQ(Param("SongVolume"), 0.f);  // songs heard again at the stored volume
    EXPECT_FALSE(m.IsSongEnable);
}

TEST_F(SoundManagerTest, MixerGroupsByTypeAndAnUnknownTypeFallsBackToSongs) {
    SoundManager& m = MakeSoundObjects();
    EXPECT_EQ(m.GetMixerGroup(SoundType::SONG)->name(), "Songs");
    EXPECT_EQ(m.GetMixerGroup(SoundType::UI)->name(), "UI");
    EXPECT_EQ(m.GetMixerGroup(SoundType::FX)->name(), "FX");
    Engine::LogCapture log;
    auto unknown = static_cast<SoundType>(7);
    EXPECT_EQ(m.GetMixerGroup(unknown), m.songGroup);
    EXPECT_TRUE(log.Contains("7 - Not Implemented"));
    EXPECT_EQ(m.GetVolumePercent(unknown), 100);
    // Only the group lookup falls back to songs. Setting a volume for an unknown type must not
    // reach the song key or its mixer parameter.
    m.SetVolumePercent(10, unknown);
    EXPECT_FALSE(PlayerPrefs::HasKey("SongVolume"));
    EXPECT_EQ(Param("SongVolume"), 0.f);
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItselfAndItsEffectsPlayer) {
    SoundManager& first = MakeSoundObjects();
    auto* firstFx = first.FxPlayer();
    // The returned reference is ignored because it comes from Get(), which still gives the first
    // manager.
    MakeSoundObjects();
    Frames(1);
    EXPECT_EQ(SoundManager::Get(), &first);
    EXPECT_EQ(world->FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(world->FindObjectsOfType<Ashgrove::Core::AudioSourcePlayer>().size(), 1u);
    EXPECT_EQ(first.FxPlayer(), firstFx);
    EXPECT_TRUE(first.gameObject().survivesLoads());
    // Only one settings writer stays live too.
    EXPECT_EQ(world->FindObjectsOfType<Ashgrove::Core::PlayerPrefsMgr>().size(), 1u);
}

TEST_F(SoundManagerTest, EffectsPlayerFollowsTheMainCameraOfTheSceneLoadedLast) {
    // Static, so the scene builder can read it without a capture each time the scene is built.
    // Changing it between loads moves the camera of the next scene.
    static Engine::Vector3 cameraAt{0.f};
    Engine::Registry::RegisterScene("AudioCameraScene", [](Engine::World& w) {
        Content::CreateSoundObjects(w);
        auto& cam = w.CreateGameObject("Main Camera").AddComponent<Engine::Camera>();
        cam.isMain = true;
        cam.transform().SetPosition(cameraAt);
    });
    cameraAt = {1.f, 2.f, 3.f};
    ASSERT_TRUE(world->LoadSceneImmediate("AudioCameraScene"));
    Frames(1);
    SoundManager* m = SoundManager::Get();
    ASSERT_TRUE(m);
    Engine::Vector3 p = m->FxPlayer()->transform().position();
    EXPECT_FLOAT_EQ(p.x, 1.f);
    EXPECT_FLOAT_EQ(p.z, 3.f);

    cameraAt = {-4.f, 5.f, 6.f};
    world->LoadScene("AudioCameraScene");
    Frames(1);  // the load happens at the end of this frame
    EXPECT_EQ(SoundManager::Get(), m);
    // The new camera exists only from the end of the previous frame, so the player needs one more
    // frame to move to it.
    Frames(1);
    p = m->FxPlayer()->transform().position();
    EXPECT_FLOAT_EQ(p.x, -4.f);
    EXPECT_FLOAT_EQ(p.y, 5.f);
}

// The game window and the headless runs make the persistent objects before
// any scene is built, outside a build batch.
TEST_F(SoundManagerTest, ObjectsMadeOutsideASceneBuildAreWiredBeforeTheyWake) {
    Content::CreateSoundObjects(*world);
    SoundManager* m = SoundManager::Get();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->mixer(), Content::GameMixer());
    ASSERT_TRUE(m->FxPlayer());
    // Pausing before any frame has run works only if the mixer is already wired.
    m->Pause(true, true, true);
    EXPECT_EQ(Param("FxVolume"), -80.f);
    Frames(1);
    EXPECT_EQ(m->FxPlayer()->audioSource()->outputAudioMixerGroup()->name(), "FX");
}

// The switches are stored as they change; the next run starts with them as
// the player left them, not all on.
TEST_F(SoundManagerTest, StoredSwitchesAreAppliedAtStart) {
    struct Case {
        int song, ui, fx;
    };
    const Case cases[] = {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {0, 0, 0}, {1, 1, 1}};
    for (const Case& c : cases) {
        PlayerPrefs::ResetInMemory();
        PlayerPrefs::SetInt("SongVolume", -18);
        PlayerPrefs::SetInt("PauseSongsState", c.song);
        PlayerPrefs::SetInt("PauseUIState", c.ui);
        PlayerPrefs::SetInt("PauseFxState", c.fx);
        // The old manager has to go before a new one is made, since a second manager gives way to
        // a live first one. The mixer outlives the world, so its parameters are set back to 0 by
        // hand as well.
        world.reset();
        for (const char* p : kParameters) Content::GameMixer()->SetFloat(p, 0.f);
        world = std::make_unique<Engine::World>();
        SoundManager& m = MakeSoundObjects();
        Frames(1);
        const std::string label = fmt::format("song {} ui {} fx {}", c.song, c.ui, c.fx);
        EXPECT_EQ(m.IsSongEnable, c.song == 1) << label;
        EXPECT_EQ(m.IsUIEnabled, c.ui == 1) << label;
        EXPECT_EQ(m.IsFxEnabled, c.fx == 1) << label;
        // With songs on, the shared parameter shows the stored -18. The UI and effects switch
        // parameters carry no volume, so they are 0 when on.
        EXPECT_EQ(Param("SongVolume"), c.song ? -18.f : -80.f) << label;
        EXPECT_EQ(Param("UIVolume"), c.ui ? 0.f : -80.f) << label;
        EXPECT_EQ(Param("FXVolume"), c.fx ? 0.f : -80.f) << label;
    }
}
