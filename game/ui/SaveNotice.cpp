/*
 * Watches the settings store's count of failed saves and shows a timed notice when it rises. Start
 * and Update both go through Refresh, which compares the count with the shared static one.
 */
#include "game/ui/SaveNotice.h"

#include "engine/core/World.h"
#include "engine/settings/PlayerPrefs.h"

namespace Ashgrove::Core {

int SaveNotice::seen_ = 0;
float SaveNotice::remaining_ = 0.f;

std::string SaveNotice::Message() {
    const Engine::SettingsStore& store = Engine::PlayerPrefs::Store();
    return "Progress could not be saved in " + store.file().parent_path().string() + "\n" + store.lastSaveError();
}

void SaveNotice::Reset() {
    seen_ = Engine::PlayerPrefs::Store().failedSaves();
    remaining_ = 0.f;
}

void SaveNotice::Start() { Refresh(); }

void SaveNotice::Update() {
    // Unscaled time lets the notice run out even while the game is paused at time scale 0.
    if (remaining_ > 0.f) remaining_ -= Engine::Time::unscaledDeltaTime();
    Refresh();
}

void SaveNotice::Refresh() {
    const int failures = Engine::PlayerPrefs::Store().failedSaves();
    // A further failure restarts the full time: going from 2 to 3 with one second left sets
    // showSeconds again.
    if (failures > seen_) remaining_ = showSeconds;
    // A store opened afresh counts from zero again.
    seen_ = failures;
    if (label && remaining_ > 0.f) label->text = Message();
    if (panel && panel->activeSelf() != (remaining_ > 0.f)) panel->SetActive(remaining_ > 0.f);
}

}  // namespace Ashgrove::Core
