/*
 * Supplies the building blocks of the menus: canvases, rectangles, panels, labels, buttons,
 * toggles and sliders in one look. The larger pieces are put together from Rect, Fill, Rounded and
 * Label, which create a child or add a graphic and return it for further changes. Sizes are in
 * units of the canvas's 1280 by 720 reference layout. Graphics that only decorate have
 * raycastTarget switched off, so the pointer reaches the control or backdrop below them.
 */
#include "content/ui/MenuWidgets.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/AudioToggle.h"
#include "game/audio/SoundType.h"

namespace Content::MenuLook {

using Engine::GameObject;
using Engine::Vector2;

GameObject& Canvas(Engine::World& world, const std::string& name, int sortingOrder) {
    GameObject& go = world.CreateGameObject(name);
    go.AddComponent<Engine::RectTransform>();
    go.AddComponent<Engine::Canvas>().sortingOrder = sortingOrder;
    auto& scaler = go.AddComponent<Engine::CanvasScaler>();
    scaler.uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Positions and sizes in the menus are given in this layout's units: on a 1920 by 1080 screen
    // the scale is 1.5, and a 64 high button covers 96 pixels.
    scaler.referenceResolution = Vector2(1280.f, 720.f);
    scaler.matchWidthOrHeight = 1.f;
    // A tall phone matches the width, a wide screen the height: the whole
    // reference layout stays on screen at any shape.
    scaler.matchByAspect = true;
    return go;
}

// Creates one without looking for another; BuildLevelMenus therefore searches the world before it
// calls this.
Engine::EventSystem& EventSystem(Engine::World& world) {
    return world.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();
}

GameObject& Rect(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 position,
                 Vector2 size) {
    GameObject& go = parent.world().CreateGameObject(name, &parent.transform());
    auto& rt = go.AddComponent<Engine::RectTransform>();
    // Both anchors sit on one point, so the rectangle doesn't stretch with its parent: sizeDelta
    // is its real size, and the position is the offset from that point to the pivot.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return go;
}

// With the pivot on the anchor, a position reads as the distance from that edge or corner: anchor
// (1, 1) with x -250 puts the right edge 250 inside the parent's. A caller that wants another
// pivot must set it afterwards, and the same position then means another place.
GameObject& Rect(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    return Rect(parent, name, anchor, anchor, position, size);
}

// Takes the parent's size and follows it. A sizeDelta set afterwards is added to that size, so
// negative values shrink it evenly about the middle.
GameObject& Fill(GameObject& parent, const std::string& name) {
    GameObject& go = parent.world().CreateGameObject(name, &parent.transform());
    go.AddComponent<Engine::RectTransform>().Stretch();
    return go;
}

// The image takes the pointer unless the caller switches raycastTarget off on the returned
// reference.
Engine::Image& Rounded(GameObject& go, Engine::Color colour, float radius) {
    auto& img = go.AddComponent<Engine::Image>();
    img.color = colour;
    img.shape = Engine::Image::Shape::RoundedRectangle;
    img.cornerRadius = radius;
    return img;
}

Engine::Text& Label(GameObject& parent, const std::string& text, float size, Engine::TextAnchor align, bool bold,
                    Engine::Color colour) {
    // The text gets its own child, so it can be put on an object that already carries an image.
    // The child's name is relied on: BuildWinPanel finds a button's caption as "Text".
    GameObject& go = Fill(parent, "Text");
    auto& t = go.AddComponent<Engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = align;
    t.bold = bold;
    t.color = colour;
    t.raycastTarget = false;
    t.shadowColor = Engine::Color(0.f, 0.f, 0.f, 0.45f);
    return t;
}

// Returns the backdrop, the root of the whole panel, so switching it off hides everything. The
// body argument may be null when the caller doesn't need the card; an empty title leaves out the
// heading.
GameObject& Panel(GameObject& canvas, const std::string& name, Vector2 size, const std::string& title,
                  GameObject** body) {
    GameObject& backdrop = Fill(canvas, name);
    // The dim backdrop takes the pointer, so the board behind is not touched.
    backdrop.AddComponent<Engine::Image>().color = kShade;
    const Vector2 centre(0.5f, 0.5f);
    // 16 larger than the card, so 8 shows on each side; its corner radius of 40 is the card's 32
    // plus the same 8, which keeps the rim even round the corners.
    GameObject& glow = Rect(backdrop, "Glow", centre, {0.f, 0.f}, size + Vector2(16.f, 16.f));
    Rounded(glow, Engine::Color(1.f, 0.62f, 0.25f, 0.16f), 40.f).raycastTarget = false;
    GameObject& card = Rect(backdrop, "Card", centre, {0.f, 0.f}, size);
    Rounded(card, kPanel, 32.f);
    GameObject& edge = Fill(card, "Edge");
    // Lies over the card with the same size and radius; the outline width makes it a thin frame,
    // so the card's colour stays visible inside it.
    auto& line = Rounded(edge, kPanelEdge, 32.f);
    line.outlineWidth = 2.f;
    line.raycastTarget = false;
    if (!title.empty()) {
        GameObject& head = Rect(card, "Title", {0.5f, 1.f}, {0.f, -26.f}, {size.x - 60.f, 64.f});
        auto& t = Label(head, title, 46.f, Engine::TextAnchor::MiddleCenter, true, kGold);
        t.shadowColor = Engine::Color(0.f, 0.f, 0.f, 0.6f);
        t.shadowOffset = Vector2(2.f, -3.f);
    }
    if (body) *body = &card;
    return backdrop;
}

Engine::Button& MakeButton(GameObject& parent, const std::string& name, const std::string& caption, Vector2 anchor,
                           Vector2 position, Vector2 size, Engine::Color colour, float fontSize) {
    GameObject& go = Rect(parent, name, anchor, position, size);
    // The radius follows the height, so buttons of different sizes keep their shape: 64 high gives
    // about 27, just short of a half circle at the ends.
    Rounded(go, colour, size.y * 0.42f);
    auto& b = go.AddComponent<Engine::Button>();
    b.colors.highlightedColor = {1.12f, 1.08f, 1.02f, 1.f};
    b.colors.pressedColor = {0.78f, 0.72f, 0.68f, 1.f};
    b.colors.selectedColor = {1.18f, 1.12f, 0.98f, 1.f};
    b.colors.disabledColor = {0.55f, 0.50f, 0.50f, 0.55f};
    // An empty caption makes no text child at all; BuildItem uses this to add a label of its own
    // with another size.
    if (!caption.empty()) Label(go, caption, fontSize, Engine::TextAnchor::MiddleCenter, true);
    return b;
}

Engine::Toggle& MakeToggle(GameObject& parent, const std::string& name, const std::string& caption, Vector2 position,
                           float width) {
    GameObject& go = Rect(parent, name, {0.5f, 1.f}, position, {width, 52.f});
    auto& hit = Rounded(go, Engine::Color(1.f, 1.f, 1.f, 0.05f), 14.f);
    GameObject& box = Rect(go, "Box", {0.f, 0.5f}, {12.f, 0.f}, {40.f, 40.f});
    Rounded(box, kTrack, 10.f);
    GameObject& check = Rect(box, "Check", {0.5f, 0.5f}, {0.f, 0.f}, {24.f, 24.f});
    auto& mark = Rounded(check, kGold, 6.f);
    mark.raycastTarget = false;
    // The box ends at 52 and the text starts at 68. Taking 80 from the width leaves 12 free at the
    // right: in a 380 wide row the text covers 68 to 368.
    GameObject& text = Rect(go, "Label", {0.f, 0.5f}, {68.f, 0.f}, {width - 80.f, 44.f});
    Label(text, caption, 26.f, Engine::TextAnchor::MiddleLeft);
    auto& toggle = go.AddComponent<Engine::Toggle>();
    // The row's faint image takes the highlight and the click, so the whole width works as the
    // switch, while the gold mark is the graphic that shows the state.
    toggle.targetGraphic = &hit;
    toggle.graphic = &mark;
    // The row's own alpha is only 0.05, so the tint has to multiply it to be seen: 4 makes it 0.2
    // when selected and 3 makes it 0.15 when highlighted.
    toggle.colors.selectedColor = {1.f, 1.f, 1.f, 4.f};
    toggle.colors.highlightedColor = {1.f, 1.f, 1.f, 3.f};
    return toggle;
}

// The name goes to the slider's own object and the row around it gets "Row" added; the returned
// slider is therefore a child of the row, not the row.
Engine::Slider& MakeSlider(GameObject& parent, const std::string& name, const std::string& caption, Vector2 position,
                           float width) {
    GameObject& row = Rect(parent, name + "Row", {0.5f, 1.f}, position, {width, 52.f});
    GameObject& text = Rect(row, "Label", {0.f, 0.5f}, {12.f, 0.f}, {170.f, 44.f});
    Label(text, caption, 26.f, Engine::TextAnchor::MiddleLeft);
    // In a 500 wide row the slider is 290 wide and covers 194 to 484, which leaves 12 after the
    // caption that ends at 182.
    GameObject& go = Rect(row, name, {1.f, 0.5f}, {-16.f, 0.f}, {width - 210.f, 34.f});
    GameObject& track = Fill(go, "Track");
    // The slider is 34 high to be easy to hit, but 20 less leaves a bar of 14, whose radius of 7
    // gives it round ends. The fill area is cut the same way so the two line up.
    track.GetComponent<Engine::RectTransform>()->sizeDelta = {0.f, -20.f};
    Rounded(track, kTrack, 7.f);
    GameObject& area = Fill(go, "Fill Area");
    area.GetComponent<Engine::RectTransform>()->sizeDelta = {0.f, -20.f};
    GameObject& fill = Fill(area, "Fill");
    Rounded(fill, kButton, 7.f).raycastTarget = false;
    GameObject& handleArea = Fill(go, "Handle Slide Area");
    GameObject& handle = Rect(handleArea, "Handle", {0.f, 0.5f}, {0.f, 0.f}, {32.f, 32.f});
    // Rect put the pivot on the left edge; moved to the middle, the knob is centred on its value's
    // place instead of starting there.
    handle.GetComponent<Engine::RectTransform>()->pivot = {0.5f, 0.5f};
    auto& knob = handle.AddComponent<Engine::Image>();
    knob.shape = Engine::Image::Shape::Circle;
    knob.color = kText;
    auto& slider = go.AddComponent<Engine::Slider>();
    slider.targetGraphic = &knob;
    slider.fillRect = fill.GetComponent<Engine::RectTransform>();
    slider.handleRect = handle.GetComponent<Engine::RectTransform>();
    slider.minValue = 0.f;
    slider.maxValue = 100.f;
    // A key or stick press steps a tenth of the range, not a single percent.
    slider.wholeNumbers = false;
    slider.colors.selectedColor = {1.f, 0.85f, 0.5f, 1.f};
    return slider;
}

// A star is for show and lets the pointer through; callers make it hollow by setting an outline
// width.
Engine::Image& Star(GameObject& go, Engine::Color colour) {
    auto& img = go.AddComponent<Engine::Image>();
    img.shape = Engine::Image::Shape::Star;
    img.color = colour;
    img.raycastTarget = false;
    return img;
}

GameObject& Plate(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                  Engine::Color colour) {
    GameObject& go = Rect(parent, name, anchor, position, size);
    Rounded(go, colour, 22.f).raycastTarget = false;
    return go;
}

// A label that doesn't wrap, so the caller has to leave enough width for the text. The colour
// comes before bold here, the other way round than in Label.
Engine::Text& Line(GameObject& parent, const std::string& text, float size, Engine::TextAnchor align,
                   Engine::Color colour, bool bold) {
    Engine::Text& t = Label(parent, text, size, align, bold, colour);
    t.wrap = false;
    return t;
}

Ashgrove::Core::AudioSourcePlayer& ClickPlayer(Engine::World& world) {
    // One player serves the whole world and is found again by its object's name. If that object
    // has no player, a new object of the same name is made below.
    if (GameObject* existing = world.Find("UiSounds"))
        if (auto* player = existing->GetComponent<Ashgrove::Core::AudioSourcePlayer>()) return *player;
    GameObject& go = world.CreateGameObject("UiSounds");
    go.AddComponent<Engine::AudioSource>();
    auto& player = go.AddComponent<Ashgrove::Core::AudioSourcePlayer>();
    player._soundType = Ashgrove::Core::SoundType::UI;
    return player;
}

// Brings its own click sound, unlike MakeButton. On the canvas of BuildLevelMenus, which adds a
// sound to each button it finds, such a button would click twice.
Engine::Button& ClickButton(GameObject& parent, const std::string& name, const std::string& caption, Vector2 anchor,
                            Vector2 position, Vector2 size, Engine::Color colour, float fontSize) {
    GameObject& go = Rect(parent, name, anchor, position, size);
    Rounded(go, colour, 18.f);
    auto& button = go.AddComponent<Engine::Button>();
    button.colors.highlightedColor = Engine::Color(1.1f, 1.08f, 1.02f, 1.f);
    button.colors.selectedColor = Engine::Color(1.12f, 1.1f, 1.04f, 1.f);
    button.colors.pressedColor = Engine::Color(0.8f, 0.76f, 0.72f, 1.f);
    Line(go, caption, fontSize, Engine::TextAnchor::MiddleCenter, kInk, true);
    // The player lives on an object of its own and not under the button, so the handler holds a
    // weak reference and stays silent once it is gone.
    Engine::Ref<Ashgrove::Core::AudioSourcePlayer> click(&ClickPlayer(parent.world()));
    button.onClick.AddListener([click] {
        if (click) click->PlayOneShot(Engine::AudioClips::Find("ui_click"));
    });
    return button;
}

Engine::Toggle& MuteToggle(GameObject& parent, const std::string& name, const std::string& caption,
                           Ashgrove::Core::SoundType type, Vector2 anchor, Vector2 position) {
    GameObject& go = Rect(parent, name, anchor, position, {190.f, 44.f});
    // The whole row takes the click; the box shows the state.
    auto& hit = go.AddComponent<Engine::Image>();
    // Fully transparent: the image is there only to give the row an area for the pointer.
    hit.color = Engine::Color(0.f, 0.f, 0.f, 0.f);
    GameObject& box = Rect(go, "Background", {0.f, 0.5f}, {4.f, 0.f}, {34.f, 34.f});
    auto& frame = Rounded(box, kAshButton, 8.f);
    frame.raycastTarget = false;
    GameObject& mark = Rect(box, "Checkmark", {0.5f, 0.5f}, {0.f, 0.f}, {20.f, 20.f});
    auto& check = Rounded(mark, kWaxButton, 5.f);
    check.raycastTarget = false;
    GameObject& text = Rect(go, "Label", {0.f, 0.5f}, {50.f, 0.f}, {140.f, 40.f});
    Line(text, caption, 22.f, Engine::TextAnchor::MiddleLeft, kMutedInk);
    auto& toggle = go.AddComponent<Engine::Toggle>();
    toggle.graphic = &check;
    // The frame takes the tint here, since tinting the transparent row image would show nothing.
    toggle.targetGraphic = &frame;
    go.AddComponent<Ashgrove::Core::AudioToggle>().soundType = type;
    return toggle;
}

}  // namespace Content::MenuLook
