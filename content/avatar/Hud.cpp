#include "content/avatar/Hud.h"

#include <cmath>

#include "content/avatar/ScreenAnchor.h"
#include "content/ui/MenuWidgets.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/avatar/AvatarGeneralManager.h"
#include "game/ui/CanvasData.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelData.h"

namespace Content {
using Engine::GameObject;
using Engine::Vector2;
using MenuLook::Rect;

namespace {

Engine::Text& Label(GameObject& go, const char* text, float fontSize, Engine::TextAnchor alignment) {
    auto& t = go.AddComponent<Engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.bold = true;
    t.wrap = false;
    t.raycastTarget = false;
    return t;
}

// Shows the level's name, which the level selection shows too.
class LevelNameLabel : public Engine::Component {
public:
    Engine::Ref<Engine::Text> label;
    void Start() override {
        GameManager* gm = GameManager::Get.get();
        if (label && gm && gm->currentLevel) label->text = gm->currentLevel->Name();
    }
};

}  // namespace

GameObject& BuildHud(Engine::World& world, GameObject* avatar) {
    GameObject& canvasObject = MenuLook::Canvas(world, "Canvas");

    const Vector2 topLeft(0.f, 1.f), topRight(1.f, 1.f);
    GameObject& backdrop = Rect(canvasObject, "PartsBackdrop", topLeft, topLeft, {24.f, -24.f}, {190.f, 76.f});
    auto& shade = backdrop.AddComponent<Engine::Image>();
    shade.shape = Engine::Image::Shape::RoundedRectangle;
    shade.color = Engine::Color(0.08f, 0.05f, 0.06f, 0.55f);
    shade.raycastTarget = false;

    // The group that pulses: a wax drop and the count, both white at rest.
    GameObject& steps = Rect(canvasObject, "Steps", topLeft, {0.5f, 0.5f}, {119.f, -62.f}, {170.f, 64.f});
    GameObject& icon = Rect(steps, "Icon", {0.f, 0.5f}, {0.f, 0.5f}, {8.f, 0.f}, {44.f, 44.f});
    auto& drop = icon.AddComponent<Engine::Image>();
    drop.shape = Engine::Image::Shape::Circle;
    drop.raycastTarget = false;
    GameObject& count = Rect(steps, "NumberOfPieces", {0.f, 0.5f}, {0.f, 0.5f}, {66.f, 0.f}, {100.f, 60.f});
    auto& countLabel = Label(count, "0", 44.f, Engine::TextAnchor::MiddleLeft);

    GameObject& clock = Rect(canvasObject, "TimeLabel", topRight, topRight, {-28.f, -30.f}, {200.f, 60.f});
    auto& timeLabel = Label(clock, "00:00", 40.f, Engine::TextAnchor::MiddleRight);

    const Vector2 top(0.5f, 1.f);
    GameObject& name = Rect(canvasObject, "LevelName", top, top, {0.f, -30.f}, {420.f, 50.f});
    auto& nameLabel = Label(name, "", 30.f, Engine::TextAnchor::MiddleCenter);
    nameLabel.color = Engine::Color(1.f, 0.93f, 0.8f, 0.9f);
    name.AddComponent<LevelNameLabel>().label = &nameLabel;

    auto& hud = canvasObject.AddComponent<Ashgrove::Core::CanvasData>();
    hud.NumberOfPieces = &countLabel;
    hud.TimeLabel = &timeLabel;
    hud.stepsObject = &steps;
    // One swell and back, so the counter ends at its own size and white.
    hud.stepCurve = [](float x) { return 0.35f * std::sin(3.14159265f * Engine::Clamp01(x)); };

    // The "+n" label stands over the avatar's head and rises from there.
    GameObject& anchor = Rect(canvasObject, "StepAddAnchor", {0.f, 0.f}, {0.5f, 0.5f}, {0.f, 0.f}, {10.f, 10.f});
    GameObject& stepAdd = Rect(anchor, "StepAdd", {0.5f, 0.5f}, {0.5f, 0.f}, {0.f, 0.f}, {160.f, 60.f});
    auto& plus = Label(stepAdd, "+1", 40.f, Engine::TextAnchor::LowerCenter);
    plus.color = Engine::Color(1.f, 0.88f, 0.45f, 1.f);
    stepAdd.SetActive(false);
    if (avatar) {
        auto& follow = anchor.AddComponent<ScreenAnchor>();
        Engine::Transform* head = avatar->transform().Find("LabelAnchor");
        follow.target = head ? &head->gameObject() : avatar;
        if (auto* coordinator = avatar->GetComponent<Ashgrove::Avatar::AvatarGeneralManager>())
            coordinator->_stepAdd = &plus;
    }
    return canvasObject;
}

}  // namespace Content
