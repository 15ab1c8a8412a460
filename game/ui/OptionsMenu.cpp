#include "game/ui/OptionsMenu.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/audio/SoundManager.h"
#include "game/ui/LevelMenuMgr.h"

namespace Ashgrove::Level::UI {

void OptionsMenu::Update() {
    if (Engine::Input::GetKeyDown("escape")) Close();
}

void OptionsMenu::Close() {
    gameObject().SetActive(false);
    SetPlaying(true);
    if (auto* sound = Ashgrove::Core::SoundManager::Get()) sound->Play();
    // Play goes on, so the buttons that lead to the panels come back, and
    // the panel that opened this one stays closed.
    if (LevelMenuMgr* menus = LevelMenuMgr::Get()) {
        menus->ShowPlayButtons();
        menus->_panelActivatorLevels = nullptr;
    }
}

}  // namespace Ashgrove::Level::UI
