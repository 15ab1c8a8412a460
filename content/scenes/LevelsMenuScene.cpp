// "LevelsMenu": the level selection's scene: the objects that live across
// scenes, the camera, the event system, the way back and the strip of worlds
// of six level buttons.
#include "content/Content.h"
#include "content/scenes/Scenes.h"
#include "content/ui/LevelSelect.h"
#include "content/ui/MenuWidgets.h"
#include "game/input/InputButton.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/ChargeScene.h"
#include "game/flow/GameManager.h"

namespace Content {
using Engine::GameObject;

void BuildLevelsMenuScene(Engine::World& world) {
    CreatePersistentObjects(world);
    MenuMusic(world);
    GameObject& camera = world.CreateGameObject("Main Camera");
    auto& cam = camera.AddComponent<Engine::Camera>();
    cam.isMain = true;
    cam.backgroundColor = Engine::Color(0.16f, 0.12f, 0.16f, 1.f);
    Engine::EventSystem& events = MenuLook::EventSystem(world);

    GameObject& canvas = MenuLook::Canvas(world, "LevelsCanvas");
    auto& loader = canvas.AddComponent<ChargeScene>();
    GameObject& title = MenuLook::Rect(canvas, "Title", {0.5f, 1.f}, {0.f, -40.f}, {600.f, 80.f});
    MenuLook::Line(title, "Levels", 60.f, Engine::TextAnchor::MiddleCenter, MenuLook::kInk, true);
    auto& back = MenuLook::ClickButton(canvas, "BackButton", "Back", {0.f, 1.f}, {40.f, -40.f}, {160.f, 64.f},
                                       MenuLook::kAshButton, 28.f);
    Engine::Ref<ChargeScene> loaderRef(&loader);
    back.onClick.AddListener([loaderRef] {
        if (loaderRef) loaderRef->LoadScene(GameManager::MAIN_MENU_NAME);
    });
    events.firstSelectedGameObject = &back.gameObject();
    // The gamepad's east button and Escape lead back too.
    back.gameObject().AddComponent<InputButton>().type = InputButton::InputType::Back;
    back.gameObject().AddComponent<InputButton>().type = InputButton::InputType::Start;

    // The strip of worlds; its first level button takes the selection.
    GameObject& strip = MenuLook::Rect(canvas, "Levels", {0.5f, 0.5f}, {0.f, -30.f}, {880.f, 520.f});
    LevelSelector selector = BuildLevelSelector(strip, {0.f, 0.f});
    if (selector.navigation) AddWorldCaption(strip, *selector.navigation);
}

}  // namespace Content
