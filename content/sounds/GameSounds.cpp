#include "content/sounds/GameSounds.h"

#include <future>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace Content {

std::vector<Engine::AudioClipPtr> GameSounds::All() const {
    return {waxStep,  waxStepReverse, lowPartsHeartbeat, meltShimmer, restoreShimmer, waxPickup, doorOpen,
            teleport, iceSlide,       winSparkle,        winChime,    winTune,        gameOver,  starChime,
            uiClick,  uiResume,       wallBump};
}

GameSounds MakeSounds() {
    // Every recipe stands alone, so they are made side by side: the wait at
    // start is that of the longest one.
    GameSounds s;
    const std::pair<Engine::AudioClipPtr*, Engine::AudioClipPtr (*)()> jobs[] = {
        {&s.waxStep, Recipes::WaxStep},         {&s.waxStepReverse, Recipes::WaxStepReverse},
        {&s.lowPartsHeartbeat, Recipes::LowPartsHeartbeat},
        {&s.meltShimmer, Recipes::MeltShimmer}, {&s.restoreShimmer, Recipes::RestoreShimmer},
        {&s.waxPickup, Recipes::WaxPickup},     {&s.doorOpen, Recipes::DoorOpen},
        {&s.teleport, Recipes::Teleport},       {&s.iceSlide, Recipes::IceSlide},
        {&s.winSparkle, Recipes::WinSparkle},   {&s.winChime, Recipes::WinChime},
        {&s.winTune, Recipes::WinTune},         {&s.gameOver, Recipes::GameOver},
        {&s.starChime, Recipes::StarChime},     {&s.uiClick, Recipes::UiClick},
        {&s.uiResume, Recipes::UiResume},       {&s.wallBump, Recipes::WallBump}};
    std::vector<std::future<Engine::AudioClipPtr>> made;
    for (const auto& job : jobs) {
        try {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
            // The browser build has no threads, and its library waits forever
            // on a launch that cannot start one.
            made.push_back(std::async(std::launch::deferred, job.second));
#else
            made.push_back(std::async(std::launch::async, job.second));
#endif
        } catch (const std::system_error&) {
            // No thread to spare: it is made here instead.
            made.push_back(std::async(std::launch::deferred, job.second));
        }
    }
    for (size_t i = 0; i < made.size(); ++i) *jobs[i].first = made[i].get();
    return s;
}

const GameSounds& Sounds() {
    static const GameSounds sounds = MakeSounds();
    return sounds;
}

namespace {
using Recipe = Engine::AudioClipPtr (*)();
struct MusicRecipe {
    std::string_view name;
    Recipe make;
};
constexpr MusicRecipe kMusic[] = {{SoundNames::TitleTheme, Recipes::TitleTheme},
                                  {SoundNames::EmberLullaby, Recipes::EmberLullaby},
                                  {SoundNames::MoonlitWax, Recipes::MoonlitWax},
                                  {SoundNames::FrostChimes, Recipes::FrostChimes},
                                  {SoundNames::PadDance, Recipes::PadDance},
                                  {SoundNames::HearthWaltz, Recipes::HearthWaltz}};

// Each loop takes a good part of a second to make: it is made once, when a
// scene first plays it.
Engine::AudioClipPtr MakeMusic(Recipe make, std::string_view name) {
    Engine::AudioClipPtr clip = make();
    Engine::Log::Info("Made the music \"" + std::string(name) + "\"");
    return clip;
}
}  // namespace

const std::vector<std::string_view>& MusicNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const MusicRecipe& m : kMusic) out.push_back(m.name);
        return out;
    }();
    return names;
}

void RegisterSounds() {
    for (const Engine::AudioClipPtr& clip : Sounds().All()) Engine::AudioClips::Register(clip);
    for (const MusicRecipe& m : kMusic)
        Engine::AudioClips::RegisterMaker(std::string(m.name), [m] { return MakeMusic(m.make, m.name); });
}

Engine::AudioClipPtr FindSound(std::string_view name) {
    for (const Engine::AudioClipPtr& clip : Sounds().All())
        if (clip->name() == name) return clip;
    for (const MusicRecipe& m : kMusic)
        if (m.name == name) {
            // Through the clip table, so the loop is made once however it is asked for.
            if (Engine::AudioClipPtr clip = Engine::AudioClips::Find(name)) return clip;
            return MakeMusic(m.make, m.name);
        }
    return Engine::AudioClips::Find(name);
}

bool IsLoopingSound(std::string_view name) {
    if (name == SoundNames::LowPartsHeartbeat) return true;
    for (const MusicRecipe& m : kMusic)
        if (m.name == name) return true;
    return false;
}

}  // namespace Content
