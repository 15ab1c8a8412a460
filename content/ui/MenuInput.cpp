#include "content/ui/MenuInput.h"

#include "engine/core/World.h"
#include "game/flow/GameManager.h"
#include "game/input/UIInputInjecter.h"

namespace Content {

Engine::GameObject& CreateMenuInput(Engine::World& world) {
    Engine::GameObject& go = world.CreateGameObject("UIInputInjecter");
    auto& injecter = go.AddComponent<UIInputInjecter>();
    // The game manager made in the same build points at it; a copy met in a
    // later scene removes itself and the manager keeps the first.
    if (auto* gm = world.FindObjectOfType<GameManager>(true))
        if (!gm->inputActions) gm->inputActions = &injecter;
    return go;
}

}  // namespace Content
