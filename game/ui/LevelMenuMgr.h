#pragma once
// Opens and closes the panels over a running level, switching together the
// three things every panel touches: the game manager's play flag, the time
// scale and the sound manager's pause.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Ashgrove::Level::UI {

class LevelMenuMgr : public Engine::Component {
public:
    // Editor-set: panels and buttons of the level's screen overlay.
    Engine::Ref<Engine::GameObject> _optionsButton;
    Engine::Ref<Engine::GameObject> _pauseButton;
    Engine::Ref<Engine::GameObject> _optionsMenu;
    Engine::Ref<Engine::GameObject> _pauseMenu;
    Engine::Ref<Engine::GameObject> _gameOverMenu;
    Engine::Ref<Engine::GameObject> _winMenu;
    Engine::Ref<Engine::GameObject> _audioPanel;
    // Editor-set: the level selector panel (opened by the pause and game-over panels).
    Engine::Ref<Engine::GameObject> _levelSelector;
    // The panel that opened the options or audio panel, shown again when it closes.
    Engine::Ref<Engine::GameObject> _panelActivatorLevels;

    LevelMenuMgr();
    static LevelMenuMgr* Get() { return _instance.get(); }

    void OpenGameOver();
    void OpenWin(int stars);
    void OpenPause();
    void Play();
    void OpenOptions(Engine::GameObject* panelActivator);
    void CloseOptions();
    void OpenAudioPanel(Engine::GameObject* panelActivator);
    void CloaseAudioPanel();
    // The on-screen pause and options buttons, back after a panel or a
    // rewind took them away.
    void ShowPlayButtons();

    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Ref<LevelMenuMgr> _instance;
    // The sound panel keeps its own opener: it is opened from the options
    // panel, and sharing one slot would leave the options panel showing
    // itself again when it closes.
    Engine::Ref<Engine::GameObject> _audioPanelActivator;
};

// Shows or hides an object that may have gone.
void SetShown(const Engine::Ref<Engine::GameObject>& go, bool shown);
// The play flag of the game manager, when there is one. A won level stays
// stopped: resuming from a panel during the finish does not restart its clock.
void SetPlaying(bool playing);

}  // namespace Ashgrove::Level::UI
