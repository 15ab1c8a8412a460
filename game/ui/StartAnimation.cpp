/*
 * Plays the two stages of a win-panel star: Show turns the background white, Fill starts the
 * sound, the fill and the punch. Both call Find first, so neither depends on Start having run.
 */
#include "game/ui/StartAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/SoundManager.h"

void StartAnimation::Start() { Find(); }

// The win panel may fill a star in the frame it is shown, before Start.
void StartAnimation::Find() {
    // References that are already set are kept; only empty ones are looked up, and a failed lookup
    // is tried again on the next call.
    if (!_background) _background = GetComponent<Engine::Image>();
    if (!_audioSource)
        if (auto* sound = Ashgrove::Core::SoundManager::Get()) _audioSource = sound->FxPlayer();
}

void StartAnimation::Show() {
    Find();
    if (_background) _background->color = Engine::Color(1.f, 1.f, 1.f, 1.f);
}

void StartAnimation::Fill() {
    Find();
    if (_audioSource && _starSound) _audioSource->Play(_starSound, false, 0.f, 0.f);
    if (_inner) Engine::DoFillAmount(*_inner, 1.f, 0.9f);
    if (_background) Engine::DoPunchScale(_background->transform(), Engine::Vector3(1.1f), 0.8f, 10, 0.5f);
}
