/*
 * Builds menu objects from engine components and returns the object or component that a scene may
 * want to adjust further. Box is the base: Panel, Button and MuteToggle call it for a placed
 * rectangle and add images and behaviour on top, while Label stretches over its parent instead.
 * Children are created in their parent's world, so a caller passes only the parent. Button also
 * goes through ClickPlayer, which lets the buttons of a world share one player, found by its
 * object's name.
 */
#include "content/scenes/MenuWidgets.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/AudioToggle.h"
#include "game/audio/SoundType.h"

namespace Content::Menu {
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

GameObject& Canvas(Engine::World& world, const std::string& name, int sortingOrder) {
    GameObject& go = world.CreateGameObject(name);
    go.AddComponent<Engine::RectTransform>();
    go.AddComponent<Engine::Canvas>().sortingOrder = sortingOrder;
    auto& scaler = go.AddComponent<Engine::CanvasScaler>();
    scaler.uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = Vector2(1280.f, 720.f);
    scaler.matchWidthOrHeight = 1.f;
    return go;
}

Engine::EventSystem& EventSystem(Engine::World& world) {
    return world.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();
}

GameObject& Box(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& go = parent.world().CreateGameObject(name, &parent.transform());
    auto& rt = go.AddComponent<Engine::RectTransform>();
    // Equal minimum and maximum anchors give the box a fixed size that does not stretch with the
    // parent. With the pivot on the same point, position runs from the parent's anchor to the
    // box's matching point: anchor {0, 0.5} with position {4, 0} puts the left edge 4 units inside
    // the parent, centred vertically.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return go;
}

GameObject& Panel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                  Color color) {
    GameObject& go = Box(parent, name, anchor, position, size);
    auto& image = go.AddComponent<Engine::Image>();
    image.shape = Engine::Image::Shape::RoundedRectangle;
    image.cornerRadius = 22.f;
    image.color = color;
    // A panel is only a backdrop, so it must not catch clicks meant for something else.
    image.raycastTarget = false;
    return go;
}

Engine::Text& Label(GameObject& parent, const std::string& name, const std::string& text, float size,
                    Engine::TextAnchor alignment, Color color, bool bold) {
    GameObject& go = parent.world().CreateGameObject(name, &parent.transform());
    // The label has no size of its own: the alignment works within the parent's rectangle, so
    // resizing the parent moves the text.
    go.AddComponent<Engine::RectTransform>().Stretch();
    auto& t = go.AddComponent<Engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = alignment;
    t.color = color;
    t.bold = bold;
    t.wrap = false;
    t.raycastTarget = false;
    t.shadowColor = Color(0.f, 0.f, 0.f, 0.45f);
    return t;
}

// The object's name is the key to the reuse, so the name searched for and the name created must
// stay the same; otherwise each call would make another player.
Ashgrove::Core::AudioSourcePlayer& ClickPlayer(Engine::World& world) {
    if (GameObject* existing = world.Find("UiSounds"))
        if (auto* player = existing->GetComponent<Ashgrove::Core::AudioSourcePlayer>()) return *player;
    GameObject& go = world.CreateGameObject("UiSounds");
    go.AddComponent<Engine::AudioSource>();
    auto& player = go.AddComponent<Ashgrove::Core::AudioSourcePlayer>();
    player._soundType = Ashgrove::Core::SoundType::UI;
    return player;
}

Engine::Button& Button(GameObject& parent, const std::string& name, const std::string& caption, Vector2 anchor,
                       Vector2 position, Vector2 size, Color color, float fontSize) {
    GameObject& go = Box(parent, name, anchor, position, size);
    // Unlike in Panel, raycastTarget keeps its default here, because the button needs a surface to
    // be clicked.
    auto& image = go.AddComponent<Engine::Image>();
    image.shape = Engine::Image::Shape::RoundedRectangle;
    image.cornerRadius = 18.f;
    image.color = color;
    auto& button = go.AddComponent<Engine::Button>();
    button.colors.highlightedColor = Color(1.1f, 1.08f, 1.02f, 1.f);
    button.colors.selectedColor = Color(1.12f, 1.1f, 1.04f, 1.f);
    button.colors.pressedColor = Color(0.8f, 0.76f, 0.72f, 1.f);
    Label(go, "Text", caption, fontSize, Engine::TextAnchor::MiddleCenter, kInk, true);
    // The player is looked up once, while the button is built. The listener keeps a Ref and tests
    // it on each click, so an empty Ref means silence.
    Engine::Ref<Ashgrove::Core::AudioSourcePlayer> click(&ClickPlayer(parent.world()));
    button.onClick.AddListener([click] {
        // The clip is looked up by name at each click, so building a button does not need the
        // sound to be there yet.
        if (click) click->PlayOneShot(Engine::AudioClips::Find("ui_click"));
    });
    return button;
}

Engine::Toggle& MuteToggle(GameObject& parent, const std::string& name, const std::string& caption,
                           Ashgrove::Core::SoundType type, Vector2 anchor, Vector2 position) {
    GameObject& go = Box(parent, name, anchor, position, {190.f, 44.f});
    // The whole row takes the click; the box shows the state.
    auto& hit = go.AddComponent<Engine::Image>();
    hit.color = Color(0.f, 0.f, 0.f, 0.f);
    // Within the 190-wide row the box covers 4 to 38 and the label 50 to 190, ending exactly at
    // the row's edge. Widening the row alone leaves both where they are.
    GameObject& box = Box(go, "Background", {0.f, 0.5f}, {4.f, 0.f}, {34.f, 34.f});
    auto& frame = box.AddComponent<Engine::Image>();
    frame.shape = Engine::Image::Shape::RoundedRectangle;
    frame.cornerRadius = 8.f;
    frame.color = kAshButton;
    frame.raycastTarget = false;
    GameObject& mark = Box(box, "Checkmark", {0.5f, 0.5f}, {0.f, 0.f}, {20.f, 20.f});
    auto& check = mark.AddComponent<Engine::Image>();
    check.shape = Engine::Image::Shape::RoundedRectangle;
    check.cornerRadius = 5.f;
    check.color = kWaxButton;
    check.raycastTarget = false;
    GameObject& text = Box(go, "Label", {0.f, 0.5f}, {50.f, 0.f}, {140.f, 40.f});
    Label(text, "Text", caption, 22.f, Engine::TextAnchor::MiddleLeft, kMutedInk);
    auto& toggle = go.AddComponent<Engine::Toggle>();
    toggle.graphic = &check;
    toggle.targetGraphic = &frame;
    // Nothing here sets the toggle's state or listens to it; the link between the tick and the
    // sound type is left to AudioToggle on the same object.
    go.AddComponent<Ashgrove::Core::AudioToggle>().soundType = type;
    return toggle;
}

}  // namespace Content::Menu
