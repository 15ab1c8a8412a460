#include "game/ui/SubPanel.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Ashgrove::Level::UI {

void SubPanel::Open(Engine::GameObject* opener) {
    _opener = opener;
    if (opener) opener->SetActive(false);
    gameObject().SetActive(true);
    _openedFrame = Engine::Time::frameCount();
}

void SubPanel::Close() {
    gameObject().SetActive(false);
    if (_opener) _opener->SetActive(true);
}

void SubPanel::Update() {
    // The Escape that opened nothing here is not the one that closes it.
    if (Engine::Time::frameCount() == _openedFrame) return;
    if (holdsEscape && holdsEscape()) return;
    if (Engine::Input::GetKeyDown("escape")) Close();
}

}  // namespace Ashgrove::Level::UI
