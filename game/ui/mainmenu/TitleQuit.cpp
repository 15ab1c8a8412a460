/*
 * Puts a yes-or-no question between Escape and the end of the game. The panel's active state is
 * the only record of whether the question is open, so Update reads it to choose between Ask and
 * Stay.
 */
#include "game/ui/mainmenu/TitleQuit.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

void TitleQuit::Start() {
    if (quitButton) quitButton->SetActive(Engine::Application::canQuit());
    if (confirmPanel) confirmPanel->SetActive(false);
}

bool TitleQuit::Asking() const { return confirmPanel && confirmPanel->activeSelf(); }

void TitleQuit::Update() {
    if (!Engine::Input::GetKeyDown("escape") || !Engine::Application::canQuit()) return;
    if (Asking())
        Stay();
    else
        Ask();
}

void TitleQuit::Ask() {
    if (!confirmPanel || !Engine::Application::canQuit()) return;
    auto* events = Engine::EventSystem::current();
    // Read before the stay button is selected below; afterwards it would name that button, and
    // Stay could not return to the earlier one.
    _selectedBefore = events ? events->currentSelectedGameObject() : nullptr;
    confirmPanel->SetActive(true);
    // The safe answer is the one a stray Enter gives.
    if (events && stayButton) events->SetSelectedGameObject(stayButton.get());
}

void TitleQuit::Stay() {
    if (confirmPanel) confirmPanel->SetActive(false);
    if (auto* events = Engine::EventSystem::current(); events && _selectedBefore)
        events->SetSelectedGameObject(_selectedBefore.get());
}

void TitleQuit::Quit() {
    // Ends the game without looking at the question panel.
    Engine::Log::Info("Quit");
    Engine::Application::Quit();
}
