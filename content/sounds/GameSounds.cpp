#include "content/sounds/GameSounds.h"

namespace Content {

std::vector<Engine::AudioClipPtr> GameSounds::All() const {
    return {waxStep,  waxStepReverse, lowPartsHeartbeat, meltShimmer, restoreShimmer, waxPickup, doorOpen,
            teleport, iceSlide,       winSparkle,        winChime,    winTune,        gameOver,  starChime,
            uiClick,  uiResume,       emberLullaby,      moonlitWax,  hearthWaltz};
}

const GameSounds& Sounds() {
    static const GameSounds sounds = [] {
        GameSounds s;
        s.waxStep = Recipes::WaxStep();
        s.waxStepReverse = Recipes::WaxStepReverse();
        s.lowPartsHeartbeat = Recipes::LowPartsHeartbeat();
        s.meltShimmer = Recipes::MeltShimmer();
        s.restoreShimmer = Recipes::RestoreShimmer();
        s.waxPickup = Recipes::WaxPickup();
        s.doorOpen = Recipes::DoorOpen();
        s.teleport = Recipes::Teleport();
        s.iceSlide = Recipes::IceSlide();
        s.winSparkle = Recipes::WinSparkle();
        s.winChime = Recipes::WinChime();
        s.winTune = Recipes::WinTune();
        s.gameOver = Recipes::GameOver();
        s.starChime = Recipes::StarChime();
        s.uiClick = Recipes::UiClick();
        s.uiResume = Recipes::UiResume();
        s.emberLullaby = Recipes::EmberLullaby();
        s.moonlitWax = Recipes::MoonlitWax();
        s.hearthWaltz = Recipes::HearthWaltz();
        return s;
    }();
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
