#pragma once
// Every sound of the game, made by the synthesiser and registered by name
// (Engine::AudioClips::Find). The game ships no recordings. Every sound is
// made the first time it is asked for, so the start waits only for those its
// first scene uses; a music loop (half a minute or more) is also let go
// once no scene plays it.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Content {

namespace SoundNames {
inline constexpr std::string_view WaxStep = "fx_wax_step";
inline constexpr std::string_view WaxStepReverse = "fx_wax_step_reverse";
inline constexpr std::string_view LowPartsHeartbeat = "fx_low_parts_heartbeat";
inline constexpr std::string_view MeltShimmer = "fx_melt_shimmer";
inline constexpr std::string_view RestoreShimmer = "fx_restore_shimmer";
inline constexpr std::string_view WaxPickup = "fx_wax_pickup";
inline constexpr std::string_view DoorOpen = "fx_door_open";
inline constexpr std::string_view Teleport = "fx_teleport";
inline constexpr std::string_view IceSlide = "fx_ice_slide";
inline constexpr std::string_view WallBump = "fx_wall_bump";
inline constexpr std::string_view WinSparkle = "fx_win_sparkle";
inline constexpr std::string_view WinChime = "fx_win_chime";
inline constexpr std::string_view WinTune = "music_win_tune";
inline constexpr std::string_view GameOver = "fx_game_over";
inline constexpr std::string_view StarChime = "fx_star_chime";
inline constexpr std::string_view UiClick = "ui_click";
inline constexpr std::string_view UiResume = "ui_resume";
inline constexpr std::string_view EmberLullaby = "music_ember_lullaby";
inline constexpr std::string_view MoonlitWax = "music_moonlit_wax";
inline constexpr std::string_view HearthWaltz = "music_hearth_waltz";
inline constexpr std::string_view TitleTheme = "music_title_theme";
inline constexpr std::string_view FrostChimes = "music_frost_chimes";
inline constexpr std::string_view PadDance = "music_pad_dance";
}  // namespace SoundNames

// The music loops, menu first, then the worlds' tunes in world order.
const std::vector<std::string_view>& MusicNames();
// The short sounds.
const std::vector<std::string_view>& EffectNames();

struct GameSounds {
    Engine::AudioClipPtr waxStep, waxStepReverse, lowPartsHeartbeat;
    Engine::AudioClipPtr meltShimmer, restoreShimmer, waxPickup;
    Engine::AudioClipPtr doorOpen, teleport, iceSlide, wallBump;
    Engine::AudioClipPtr winSparkle, winChime, winTune, gameOver, starChime;
    Engine::AudioClipPtr uiClick, uiResume;

    std::vector<Engine::AudioClipPtr> All() const;
};

// Every short clip, all made on the first call (through FindSound) and kept.
const GameSounds& Sounds();
// Makes every short clip anew, the recipes running side by side.
GameSounds MakeSounds();
// Registers every clip by name, each to be made when first asked for.
void RegisterSounds();
// A clip by name, a music loop made now if it has not been yet; null when
// there is none.
Engine::AudioClipPtr FindSound(std::string_view name);

// The clips that are made to loop.
bool IsLoopingSound(std::string_view name);

// The recipes, one per clip (EffectSounds.cpp, MusicSounds.cpp, WorldMusic.cpp).
namespace Recipes {
Engine::AudioClipPtr WaxStep();
Engine::AudioClipPtr WaxStepReverse();
Engine::AudioClipPtr LowPartsHeartbeat();
Engine::AudioClipPtr MeltShimmer();
Engine::AudioClipPtr RestoreShimmer();
Engine::AudioClipPtr WaxPickup();
Engine::AudioClipPtr DoorOpen();
Engine::AudioClipPtr Teleport();
Engine::AudioClipPtr IceSlide();
Engine::AudioClipPtr WallBump();
Engine::AudioClipPtr WinSparkle();
Engine::AudioClipPtr WinChime();
Engine::AudioClipPtr WinTune();
Engine::AudioClipPtr GameOver();
Engine::AudioClipPtr StarChime();
Engine::AudioClipPtr UiClick();
Engine::AudioClipPtr UiResume();
Engine::AudioClipPtr EmberLullaby();
Engine::AudioClipPtr MoonlitWax();
Engine::AudioClipPtr HearthWaltz();
Engine::AudioClipPtr TitleTheme();
Engine::AudioClipPtr FrostChimes();
Engine::AudioClipPtr PadDance();
}  // namespace Recipes

}  // namespace Content
