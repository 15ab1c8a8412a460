#pragma once
// The pause panel: freezes the level while shown; resume, restart, home, the
// level selector and the vertical-axis option.
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "game/ui/BaseLevelMenu.h"

namespace Ashgrove::Level::UI {

class PauseMenu : public BaseLevelMenu {
public:
    // Editor-set.
    Engine::AudioClipPtr _playAudioClip;
    Engine::Ref<Engine::GameObject> _optionsMenu;
    Engine::Ref<Engine::Toggle> invertYAxis;

    void OnEnable() override;
    void OnDisable() override;

    void OnInvertChanged(bool value);
    void Play();
    void GoHome();
    void OpenLevels();
    void CloseLevelsSelector();
    void ResetLevel();

private:
    void PlayResumeSound();
};

}  // namespace Ashgrove::Level::UI
