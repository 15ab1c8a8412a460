/*
 * Sets up one entry of the level selection from the stored progress and starts its level on a
 * click. Start first puts the entry in its locked look, then opens it in up to two steps, playable
 * and completed, and last wires the click. The click runs LoadScene, which hands the level
 * settings and the gameplay scene to the menu flow.
 */
#include "game/ui/MenuItem.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/MenuFlow.h"

namespace Flow = Ashgrove::Level::UI::MenuFlow;

void MenuItem::Start() {
    const int last = Flow::GetLastLevelComplete();
    if (_button) _button->SetInteractable(false);
    for (auto& star : _stars)
        if (star) star->SetActive(false);
    // The label must be found before the colour changes below and in IsEnable, which skip a null
    // label.
    if (_button) _label = _button->gameObject().GetComponentInChildren<Engine::Text>(true);
    if (_label) _label->color = Engine::Color(1.f, 1.f, 1.f, 0.5f);
    Engine::Log::Info("Level: " + std::to_string(level));
    // The level after the last completed one is playable too: with last at 3, levels up to 4 are
    // enabled, but only those up to 3 show stars. With no progress, last is 0 and level 1 is open.
    if (level <= last + 1) {
        Engine::Log::Info("Enable: " + std::to_string(level));
        IsEnable();
        if (Flow::CurrentLevel() == level && _button) {
            Engine::Transform& t = _button->transform();
            t.SetLocalScale(t.localScale() * 1.3f);
        }
    }
    if (level <= last) {
        Engine::Log::Info("Unlock: " + std::to_string(level));
        ShowAsUnlock();
    }
    Init();
}

void MenuItem::IsEnable() {
    if (_label) _label->color = Engine::Color(1.f, 1.f, 1.f, 1.f);
    if (_button) _button->SetInteractable(true);
}

// Shows every star icon and gives the won sprite to the first ones: a score of 2 changes indices 0
// and 1, and the third keeps its own sprite and outline.
void MenuItem::ShowAsUnlock() {
    IsEnable();
    const int score = Flow::GetLevelScore(level);
    for (size_t i = 0; i < _stars.size(); ++i) {
        if (!_stars[i]) continue;
        _stars[i]->SetActive(true);
        if (static_cast<int>(i) < score)
            if (auto* image = _stars[i]->GetComponent<Engine::Image>()) {
                image->sprite = starWonSprite;
                // An earned star is solid, an unearned one only outlined: the
                // two differ by more than colour.
                image->outlineWidth = 0.f;
            }
    }
}

void MenuItem::Init() {
    if (_label) _label->text = std::to_string(level);
    auto* button = gameObject().GetComponentInChildren<Engine::Button>(true);
    if (!button) return;
    // Clearing first keeps a second call of Init from making one click start the level twice.
    button->onClick.RemoveAllListeners();
    Engine::Ref<MenuItem> self(this);
    button->onClick.AddListener([self] {
        if (self) self->LoadScene();
    });
}

void MenuItem::LoadScene() {
    Flow::PlayLevel(levelSettings, GameplayScene);
    if (auto* sound = Ashgrove::Core::SoundManager::Get()) sound->Play();
}
