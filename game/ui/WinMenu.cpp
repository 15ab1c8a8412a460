/*
 * Runs the win panel: the star sequence, the summary text and the ways out of a won level.
 * OnEnable gathers a Summary from the level, its input system and the hint controller and turns it
 * into text, while PlayStars is called separately with the rating. NextLevel records the win
 * before moving on; Retry only resets the level.
 */
#include "game/ui/WinMenu.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "game/avatar/InputSystem.h"
#include "game/ui/HintController.h"
#include "game/ui/LevelMinimum.h"

#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/ui/MenuFlow.h"

namespace Ashgrove::Level::UI {

void WinMenu::PlayStars(int stars) {
    if (nextCaption) {
        auto* level = Ashgrove::Core::LevelManager::Get.get();
        // No level manager, no settings and no following level all lead to the last-level caption.
        const bool hasNext = level && level->settings && level->settings->NextLevel();
        nextCaption->SetText(hasNext ? kNextCaption : kLastCaption);
    }
    StartRoutine(ShowStars(stars));
}

// A routine that fills one star at a time. It waits before each, so three stars start filling
// after about 0.9, 1.8 and 2.7 seconds; with a rating of 0 or less the stars are shown but none is
// filled.
Engine::Routine WinMenu::ShowStars(int stars) {
    if (auto* sound = Ashgrove::Core::SoundManager::Get())
        if (auto* fx = sound->FxPlayer()) fx->Restart();
    for (auto& star : Stars)
        if (star) star->Show();
    // A rating beyond the stars on the panel fills them all.
    const int count = std::min<int>(stars, static_cast<int>(Stars.size()));
    for (int i = 0; i < count; ++i) {
        // The same 0.9 as the fill in StartAnimation::Fill, so one star's sweep is ending as the
        // next begins.
        co_await Engine::WaitSeconds(0.9f);
        if (Stars[i]) Stars[i]->Fill();
    }
}

void WinMenu::NextLevel() {
    auto* level = Ashgrove::Core::LevelManager::Get.get();
    GameManager* gm = GameManager::Get.get();
    if (!level || !gm) return;
    level->SetAlreadyWin(false);
    // The level selection marks a level won with hints, until it is won without.
    HintedLevels::Set(level->LevelNumber(), HintController::Get && HintController::Get->hintsUsed > 0);
    // Null after the last level, which sends the player to the main menu instead of the gameplay
    // scene.
    const LevelSettings* next = level->settings ? level->settings->NextLevel() : nullptr;
    // Set before NewLevelComplete, so the game manager already holds the following level when it
    // handles the completion.
    gm->currentLevel = next;
    MenuFlow::NewLevelComplete(level->LevelNumber(), level->Stars(),
                               next ? GameManager::GAMEPLAY_NAME : GameManager::MAIN_MENU_NAME);
}

void WinMenu::Retry() {
    Engine::Time::SetTimeScale(1.f);
    if (auto* sound = Ashgrove::Core::SoundManager::Get()) sound->Play();
    if (auto* level = Ashgrove::Core::LevelManager::Get.get()) level->SetAlreadyWin(false);
    MenuFlow::ResetCurrentLevel();
}

namespace {
// Rounds down to whole seconds and treats negative times as zero: 125.9 gives "2:05" and -3 gives
// "0:00".
std::string Clock(float seconds) {
    long whole = static_cast<long>(std::floor(std::max(0.f, seconds)));
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}
}  // namespace

// Builds two lines: the player's result, then the time limits for the stars. With 75.4 seconds, 30
// inputs, a minimum of 24 and no hints, the first reads "Time 1:15   Moves 30 (fewest 24)"; an
// unknown minimum or zero hints drops that part.
std::string WinMenu::SummaryText(const Summary& s) {
    std::string inputs = fmt::format("Moves {}", s.inputs);
    if (s.fewestInputs) inputs += fmt::format(" (fewest {})", *s.fewestInputs);
    std::string first = fmt::format("Time {}   {}", Clock(s.seconds), inputs);
    if (s.hints > 0) first += fmt::format("   Hints {}", s.hints);
    // Filled stars for the stars a time earns, hollow for the rest.
    const std::string full = "\xE2\x98\x85", hollow = "\xE2\x98\x86";
    // The numbered arguments reuse the two star glyphs: {0} is full, {2} hollow, {1} and {3} the
    // limits. Limits of 60 and 90 seconds read 1:00 for three stars and 1:30 for two, and slower
    // times get one.
    std::string limits = fmt::format("{0}{0}{0} up to {1}    {0}{0}{2} up to {3}    {0}{2}{2} slower",
                                     full, Clock(static_cast<float>(s.maxTime3Stars)), hollow,
                                     Clock(static_cast<float>(s.maxTime2Stars)));
    return first + "\n" + limits;
}

// Each source is optional; whatever is absent leaves its fields at the Summary's defaults.
WinMenu::Summary WinMenu::CurrentSummary() {
    Summary s;
    if (auto* level = Ashgrove::Core::LevelManager::Get.get()) {
        s.seconds = level->timePlaying;
        if (level->settings) {
            s.maxTime3Stars = level->settings->MaxTime3Stars();
            s.maxTime2Stars = level->settings->MaxTime2Stars();
            // The first call for a level may run the solver, so opening the panel can cost a
            // search; later calls use the cached answer.
            s.fewestInputs = MinimumInputs(level->settings);
        }
        if (Engine::GameObject* systems = level->world().Find("Systems"))
            if (auto* input = systems->GetComponent<Ashgrove::Core::InputSystem>()) s.inputs = input->inputsUsed;
    }
    if (auto* hints = HintController::Get.get()) s.hints = hints->hintsUsed;
    return s;
}

// The text is made once per showing, so time, inputs and hints must be final before the panel is
// activated. Without a summary label nothing is gathered.
void WinMenu::OnEnable() {
    if (summary) summary->SetText(SummaryText(CurrentSummary()));
}

void WinMenu::GoHome() { MenuFlow::LoadScene(GameManager::MAIN_MENU_NAME); }

}  // namespace Ashgrove::Level::UI
