#pragma once
// One level of the level selection: its number, its stars when completed,
// playable or half-transparent and inert, and the click that plays it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class LevelSettings;

class MenuItem : public Engine::Component {
public:
    static inline const std::string GameplayScene = "Gameplay";

    int level = 0;
    // Editor-set: the star icons in order.
    std::vector<Engine::Ref<Engine::GameObject>> _stars;
    Engine::Ref<Engine::Button> _button;
    Engine::SpritePtr starWonSprite;
    const LevelSettings* levelSettings = nullptr;
    Engine::Ref<Engine::Text> _label;

    void Start() override;
    void Init();
    void LoadScene();
    void ShowAsUnlock();
    void IsEnable();
};
