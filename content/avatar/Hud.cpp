#include "content/avatar/Hud.h"

#include <cmath>

#include "content/avatar/ScreenAnchor.h"
#include "content/ui/MenuWidgets.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/avatar/AvatarGeneralManager.h"
#include "game/input/GameplayShortcuts.h"
#include "game/ui/CanvasData.h"
#include "game/ui/HoldButton.h"
#include "game/ui/HintController.h"
#include "game/ui/HudLevelInfo.h"
#include "game/ui/InterfaceScale.h"
#include "engine/ui/RectTransform.h"
#include "content/templates/Shapes.h"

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

// A gold arrow lying on the board, pointing +z at rest.
GameObject& BuildHintArrow(Engine::World& world) {
    GameObject& arrow = world.CreateGameObject("HintArrow");
    // Dark on the candle-lit tiles around the child, with a bright rim.
    static auto look = LitLook("HintArrow", {0.10f, 0.05f, 0.12f, 1.f}, {0.05f, 0.02f, 0.06f, 1.f});
    static auto rim = LitLook("HintArrowRim", {1.f, 0.9f, 0.6f, 1.f}, {1.5f, 1.2f, 0.6f, 1.f});
    Shape(arrow, "ShaftRim", "Box", rim, {0.f, -0.01f, -0.14f}, {0.22f, 0.05f, 0.44f}, false);
    Shape(arrow, "Shaft", "Box", look, {0.f, 0.f, -0.14f}, {0.14f, 0.06f, 0.40f}, false);
    GameObject& headRim = Shape(arrow, "HeadRim", "Prism3", rim, {0.f, -0.01f, 0.14f}, {0.62f, 0.05f, 0.62f}, false);
    headRim.transform().SetLocalRotation(Engine::EulerDegrees(0.f, -90.f, 0.f));
    GameObject& head = Shape(arrow, "Head", "Prism3", look, {0.f, 0.f, 0.14f}, {0.52f, 0.06f, 0.52f}, false);
    // The prism's first corner lies on +x; a quarter turn points it ahead.
    head.transform().SetLocalRotation(Engine::EulerDegrees(0.f, -90.f, 0.f));
    arrow.SetActive(false);
    return arrow;
}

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

    // Beside the wax: the inputs this attempt has used.
    GameObject& inputsPlate = Rect(canvasObject, "InputsBackdrop", topLeft, topLeft, {226.f, -24.f}, {190.f, 76.f});
    auto& inputsShade = inputsPlate.AddComponent<Engine::Image>();
    inputsShade.shape = Engine::Image::Shape::RoundedRectangle;
    inputsShade.color = Engine::Color(0.08f, 0.05f, 0.06f, 0.55f);
    inputsShade.raycastTarget = false;
    GameObject& inputsGo = Rect(inputsPlate, "InputsLabel", {0.5f, 0.5f}, {0.f, 0.f}, {170.f, 60.f});
    auto& inputsLabel = Label(inputsGo, "Moves 0", 30.f, Engine::TextAnchor::MiddleCenter);

    // Top centre, between the counters and the buttons: which level this is.
    GameObject& titleGo = Rect(canvasObject, "LevelTitle", {0.5f, 1.f}, {0.f, -34.f}, {440.f, 52.f});
    auto& titleLabel = Label(titleGo, "", 30.f, Engine::TextAnchor::MiddleCenter);
    titleLabel.color = MenuLook::kGold;
    titleLabel.shadowColor = Engine::Color(0.f, 0.f, 0.f, 0.6f);
    auto& info = canvasObject.AddComponent<Ashgrove::Level::UI::HudLevelInfo>();
    info.title = &titleLabel;
    info.inputs = &inputsLabel;

    // Bottom left, under the thumb: undo, repeating while held.
    auto& undo = MenuLook::MakeButton(canvasObject, "UndoButton", "\xE2\x86\xB6", {0.f, 0.f}, {24.f, 24.f},
                                      {96.f, 96.f}, MenuLook::kButtonQuiet, 52.f);
    undo.gameObject().AddComponent<Ashgrove::Level::UI::HoldButton>().onHeldChanged = [](bool held) {
        if (auto* shortcuts = Ashgrove::Core::GameplayShortcuts::Get.get()) shortcuts->SetUndoHeld(held);
    };

    // Beside it: a hint, the next input of a fastest way to the flag.
    auto& hintButton = MenuLook::MakeButton(canvasObject, "HintButton", "?", {0.f, 0.f}, {136.f, 24.f},
                                            {96.f, 96.f}, MenuLook::kButtonQuiet, 52.f);
    hintButton.onClick.AddListener([] {
        if (auto* hints = Ashgrove::Level::UI::HintController::Get.get()) hints->RequestHint();
    });
    GameObject& hintLine = Rect(canvasObject, "HintMessage", {0.5f, 1.f}, {0.f, -108.f}, {900.f, 40.f});
    auto& hintText = Label(hintLine, "", 26.f, Engine::TextAnchor::MiddleCenter);
    hintText.color = Engine::Color(1.f, 0.92f, 0.7f, 1.f);
    hintText.shadowColor = Engine::Color(0.f, 0.f, 0.f, 0.7f);
    auto& hints = canvasObject.AddComponent<Ashgrove::Level::UI::HintController>();
    hints.message = &hintText;
    hints.arrow = &BuildHintArrow(world);

    // The player's interface size, with the HUD making room for it.
    canvasObject.AddComponent<Ashgrove::Level::UI::InterfaceScaler>();
    auto& layout = canvasObject.AddComponent<Ashgrove::Level::UI::HudLayout>();
    layout.title = titleGo.GetComponent<Engine::RectTransform>();
    layout.hintLine = hintLine.GetComponent<Engine::RectTransform>();
    layout.bottomButtons = {undo.GetComponent<Engine::RectTransform>(), hintButton.GetComponent<Engine::RectTransform>()};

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
