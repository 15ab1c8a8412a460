#pragma once
// The game-over panel: rewind the lost level, the level selector, home.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Ashgrove::Level::UI {

class GameOverMenu : public Engine::Component {
public:
    // Editor-set: the level selector opened from this panel.
    Engine::Ref<Engine::GameObject> _optionsMenu;

    GameOverMenu();
    static GameOverMenu* Get() { return _instance.get(); }

    void CloseMenu();
    void Restore();
    void OpenLevels();
    void CloseLevelsSelector();
    void GoHome();

private:
    static Engine::Ref<GameOverMenu> _instance;
};

}  // namespace Ashgrove::Level::UI
