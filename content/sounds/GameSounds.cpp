#include "content/sounds/GameSounds.h"

#include <future>
#include <system_error>
#include <utility>

namespace Content {

std::vector<Engine::AudioClipPtr> GameSounds::All() const {
    return {waxStep,  waxStepReverse, lowPartsHeartbeat, meltShimmer, restoreShimmer, waxPickup, doorOpen,
            teleport, iceSlide,       winSparkle,        winChime,    winTune,        gameOver,  starChime,
            uiClick,  uiResume,       emberLullaby,      moonlitWax,  hearthWaltz,    wallBump};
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
        {&s.uiResume, Recipes::UiResume},       {&s.emberLullaby, Recipes::EmberLullaby},
        {&s.moonlitWax, Recipes::MoonlitWax},   {&s.hearthWaltz, Recipes::HearthWaltz},
        {&s.wallBump, Recipes::WallBump}};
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

void RegisterSounds() {
    for (const Engine::AudioClipPtr& clip : Sounds().All()) Engine::AudioClips::Register(clip);
}

Engine::AudioClipPtr FindSound(std::string_view name) {
    for (const Engine::AudioClipPtr& clip : Sounds().All())
        if (clip->name() == name) return clip;
    return Engine::AudioClips::Find(name);
}

bool IsLoopingSound(std::string_view name) {
    return name == SoundNames::LowPartsHeartbeat || name == SoundNames::EmberLullaby ||
           name == SoundNames::MoonlitWax || name == SoundNames::HearthWaltz;
}

}  // namespace Content
