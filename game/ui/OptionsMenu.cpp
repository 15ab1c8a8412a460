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
}

}  // namespace Ashgrove::Level::UI
