/*
 * Builds one widget tree under a single canvas. Small helpers create a child object, give it an
 * image or text, and hand back a reference that the builder then adjusts. Interaction runs through
 * listeners attached to the buttons, toggle and slider, which write into two text labels: the
 * slider's value and the status line. The world owns every object made here, so the status pointer
 * that is returned, like the references held by the listeners, is good only while the world keeps
 * those objects.
 */
#include "DemoCanvas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/ui/MenuWidgets.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace Engine;

namespace Demo {

namespace {

// Soft colours: a night-blue panel, wax-warm accents.
const Color kPanel{0.13f, 0.15f, 0.21f, 0.94f};
const Color kButton{0.33f, 0.50f, 0.80f, 1.f};
const Color kButtonAlt{0.86f, 0.56f, 0.38f, 1.f};
const Color kText{0.95f, 0.94f, 0.90f, 1.f};
// Serves both as secondary text and as the fill of level buttons that are not open yet.
const Color kMuted{0.62f, 0.66f, 0.75f, 1.f};
// The empty part of a control: toggle box, slider track, unfilled star and timer disc. The filled
// part is drawn over it in another colour.
const Color kTrack{0.22f, 0.25f, 0.33f, 1.f};
const Color kGold{1.f, 0.80f, 0.32f, 1.f};

// The demo places its widgets by their centres, unlike the game's menus.
GameObject& Rect(World&, const std::string& name, GameObject& parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    return Content::MenuLook::Rect(parent, name, anchor, {0.5f, 0.5f}, pos, size);
}

// The child takes its size from its parent, so callers can shrink it through sizeDelta, where a
// negative value is an inset.
GameObject& Fill(World&, const std::string& name, GameObject& parent) {
    return Content::MenuLook::Fill(parent, name);
}

using Content::MenuLook::Rounded;

// The text gets its own child object, so it can sit on a parent that already carries an image. It
// is no raycast target: a click on a caption must reach the button or toggle row beneath it.
Text& Label(World& w, GameObject& parent, const std::string& text, float size, TextAnchor align, bool bold = false,
            Color c = kText) {
    auto& go = Fill(w, "Text", parent);
    auto& t = go.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = align;
    t.bold = bold;
    t.color = c;
    t.raycastTarget = false;
    return t;
}

// The name is also the visible caption. Rounded puts the image on the button's own object, which
// the level strip relies on when it changes the corner radius afterwards.
Button& MakeButton(World& w, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                   Color c) {
    auto& go = Rect(w, name, parent, anchor, pos, size);
    Rounded(go, c, 14.f);
    auto& b = go.AddComponent<Button>();
    b.colors.highlightedColor = {1.08f, 1.08f, 1.08f, 1.f};
    b.colors.colorMultiplier = 1.f;
    b.colors.pressedColor = {0.80f, 0.80f, 0.85f, 1.f};
    b.colors.selectedColor = {1.05f, 1.05f, 1.05f, 1.f};
    b.colors.disabledColor = {0.55f, 0.55f, 0.60f, 0.6f};
    Label(w, go, name, 24.f, TextAnchor::MiddleCenter, true);
    return b;
}

// A wax drop drawn into pixels: round at the bottom, pointed at the top,
// lighter towards its upper left, so a picture drawn upside down shows.
SpritePtr WaxDrop() {
    // Both axes run from -1 to 1 over 64 pixels, so one pixel is 1/32 of a unit.
    const int n = 64;
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Rows run from the top of the picture.
            float u = (x + 0.5f) / n * 2.f - 1.f, v = 1.f - (y + 0.5f) / n * 2.f;
            // Signed distance to a circle of radius 0.62 centred at (0, -0.25): negative inside,
            // positive outside.
            float body = std::sqrt(u * u + (v + 0.25f) * (v + 0.25f)) - 0.62f;
            // A wedge whose half width shrinks to nothing at v = 0.95. At the circle's centre
            // height it is 1.2 * 0.42 = 0.504, narrower than the radius of 0.62, so its base stays
            // hidden inside the circle.
            float tip = std::abs(u) - (0.95f - v) * 0.42f;
            // The smaller distance joins the two shapes; the wedge counts only above the circle's
            // centre.
            float d = std::min(body, v > -0.25f ? std::max(tip, -v - 2.f) : body);
            // d * n * 0.5 turns the distance into pixels, so the edge fades over one pixel: half a
            // pixel inside gives 1, on the edge 0.5, half a pixel outside 0.
            float a = std::clamp(0.5f - d * n * 0.5f, 0.f, 1.f);
            // 0.75 in the middle, clamped to 1 near the upper left corner and about 0.4 at the
            // lower right, so the products below always fit a byte.
            float light = std::clamp(0.75f + 0.35f * (v - u) * 0.5f, 0.f, 1.f);
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = static_cast<uint8_t>(255 * light);
            p[1] = static_cast<uint8_t>(200 * light);
            p[2] = static_cast<uint8_t>(120 * light);
            p[3] = static_cast<uint8_t>(255 * a);
        }
    return Sprites::FromPixels("demo/wax-drop", n, n, std::move(px));
}

}  // namespace

DemoScreen BuildDemoCanvas(World& world) {
    DemoScreen screen;
    // Lives until the function returns, so everything below is created within the one batch.
    World::BuildBatch batch(world);

    auto& esGo = world.CreateGameObject("EventSystem");
    auto& es = esGo.AddComponent<EventSystem>();

    auto& canvasGo = world.CreateGameObject("Canvas");
    canvasGo.AddComponent<RectTransform>();
    canvasGo.AddComponent<Canvas>();
    auto& scaler = canvasGo.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Positions and sizes below are in units of a 1280x720 screen, whatever the window measures.
    // The match of 0.5 weighs width and height equally.
    scaler.referenceResolution = {1280.f, 720.f};
    scaler.matchWidthOrHeight = 0.5f;

    // Title.
    auto& title = Rect(world, "Title", canvasGo, {0.5f, 1.f}, {0, -60}, {900, 70});
    // The title's rect hangs from the top edge by its centre: at -60 with a height of 70 it covers
    // 25 to 95 units below the edge.
    auto& titleText = Label(world, title, "Ashgrove", 54.f, TextAnchor::MiddleCenter, true);
    titleText.shadowColor = {0.f, 0.f, 0.f, 0.6f};
    titleText.shadowOffset = {2.f, -3.f};
    auto& sub = Rect(world, "Subtitle", canvasGo, {0.5f, 1.f}, {0, -112}, {900, 36});
    Label(world, sub, "Interface <b>toolkit</b> - <color=#FFB36B>wax</color> and <color=#8FC3FF>ash</color>", 22.f,
          TextAnchor::MiddleCenter, false, kMuted);

    // The menu panel.
    auto& shadow = Rect(world, "PanelShadow", canvasGo, {0.5f, 0.5f}, {-284, -34}, {440, 470});
    Rounded(shadow, {0.f, 0.f, 0.f, 0.28f}, 26.f);
    // Covers x from -510 to -70, while the right-hand column covers -10 to 510, which leaves 130
    // units free at both sides of the 1280 wide layout.
    auto& panel = Rect(world, "Menu", canvasGo, {0.5f, 0.5f}, {-290, -28}, {440, 470});
    Rounded(panel, kPanel, 24.f);
    auto& play = MakeButton(world, panel, "Play", {0.5f, 1.f}, {0, -60}, {340, 58}, kButton);
    auto& levels = MakeButton(world, panel, "Levels", {0.5f, 1.f}, {0, -130}, {340, 58}, kButton);
    auto& locked = MakeButton(world, panel, "Locked", {0.5f, 1.f}, {0, -200}, {340, 58}, kButtonAlt);
    locked.SetInteractable(false);

    // Toggle with a rounded box and a check mark.
    auto& toggleGo = Rect(world, "Invert", panel, {0.5f, 1.f}, {0, -268}, {340, 44});
    // Fully transparent, yet it gives the whole 340x44 row a surface to hit, so a click on the
    // label or the gap works as well as one on the box.
    auto& toggleHit = toggleGo.AddComponent<Image>();
    toggleHit.color = {1, 1, 1, 0};
    auto& box = Rect(world, "Box", toggleGo, {0.f, 0.5f}, {20, 0}, {36, 36});
    Rounded(box, kTrack, 9.f);
    auto& check = Rect(world, "Check", box, {0.5f, 0.5f}, {0, 0}, {22, 22});
    auto& checkImg = Rounded(check, kGold, 5.f);
    // Centred at 200 with a width of 270 it starts at 65, clear of the box, which ends at 38.
    auto& toggleLabel = Rect(world, "Label", toggleGo, {0.f, 0.5f}, {200, 0}, {270, 40});
    Label(world, toggleLabel, "Invert vertical axis", 21.f, TextAnchor::MiddleLeft);
    auto& toggle = toggleGo.AddComponent<Toggle>();
    toggle.targetGraphic = box.GetComponent<Image>();
    toggle.graphic = &checkImg;
    toggle.SetIsOnWithoutNotify(true);

    // Slider: track, fill and a round handle, with the value beside it.
    auto& sliderCaption = Rect(world, "MusicCaption", panel, {0.5f, 1.f}, {0, -322}, {340, 30});
    Label(world, sliderCaption, "Music volume", 20.f, TextAnchor::MiddleLeft, false, kMuted);
    auto& sliderGo = Rect(world, "Music", panel, {0.5f, 1.f}, {-30, -360}, {280, 30});
    auto& track = Fill(world, "Track", sliderGo);
    // Added to the stretched size: 30 - 18 leaves a bar 12 high, and the corner radius of 6 rounds
    // its ends fully. The fill area has the same inset so that the fill covers the track exactly.
    track.GetComponent<RectTransform>()->sizeDelta = {0, -18};
    Rounded(track, kTrack, 6.f);
    auto& fillArea = Fill(world, "Fill Area", sliderGo);
    fillArea.GetComponent<RectTransform>()->sizeDelta = {0, -18};
    auto& fill = Fill(world, "Fill", fillArea);
    Rounded(fill, kButton, 6.f);
    // Keeps the full height of 30, since the round handle is 28 across and stands out over the
    // bar.
    auto& handleArea = Fill(world, "Handle Slide Area", sliderGo);
    auto& handle = Rect(world, "Handle", handleArea, {0.f, 0.5f}, {0, 0}, {28, 28});
    auto& handleImg = handle.AddComponent<Image>();
    handleImg.shape = Image::Shape::Circle;
    handleImg.color = kText;
    auto& slider = sliderGo.AddComponent<Slider>();
    slider.targetGraphic = &handleImg;
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.handleRect = handle.GetComponent<RectTransform>();
    // The range is set before the value, so that 70 is measured against 0 to 100.
    slider.minValue = 0.f;
    slider.maxValue = 100.f;
    slider.wholeNumbers = true;
    slider.SetValueWithoutNotify(70.f);
    auto& valueGo = Rect(world, "Value", panel, {0.5f, 1.f}, {150, -360}, {60, 30});
    // Must match the starting value by hand, because SetValueWithoutNotify calls no listener.
    auto& valueText = Label(world, valueGo, "70", 20.f, TextAnchor::MiddleRight, true);
    // Holds a reference to the label, so the label must live as long as the slider; both hang
    // under the same panel. Whole numbers make the cast lossless.
    slider.onValueChanged.AddListener([&valueText](float v) { valueText.text = fmt::format("{}", static_cast<int>(v)); });

    auto& statusGo = Rect(world, "Status", panel, {0.5f, 0.f}, {0, 34}, {380, 30});
    screen.status = &Label(world, statusGo, "Arrows move, Enter presses", 18.f, TextAnchor::MiddleCenter, false, kMuted);
    // The listeners copy this pointer. A reference to the local screen would dangle once the
    // function has returned.
    Text* status = screen.status;
    play.onClick.AddListener([status] { status->text = "<b>Play</b> pressed"; });
    levels.onClick.AddListener([status] { status->text = "<b>Levels</b> pressed"; });
    toggle.onValueChanged.AddListener([status](bool on) { status->text = on ? "Axis inverted" : "Axis normal"; });

    // The right-hand panel: stars, a radial timer and a counter.
    auto& right = Rect(world, "Results", canvasGo, {0.5f, 0.5f}, {250, 60}, {520, 290});
    Rounded(right, kPanel, 24.f);
    auto& starsCaption = Rect(world, "StarsCaption", right, {0.5f, 1.f}, {0, -34}, {460, 30});
    Label(world, starsCaption, "Level 4 complete", 24.f, TextAnchor::MiddleCenter, true);
    const float fills[3] = {1.f, 1.f, 0.45f};
    for (int i = 0; i < 3; ++i) {
        // Centres at -150, -50 and 50 leave gaps of 16 between stars 84 wide, with the timer to
        // their right at 160. Each star is three layers: dark back, gold part cut off at its fill
        // amount, and outline on top.
        auto& star = Rect(world, fmt::format("Star{}", i), right, {0.5f, 1.f}, {-150.f + i * 100.f, -120}, {84, 84});
        auto& back = star.AddComponent<Image>();
        back.shape = Image::Shape::Star;
        back.color = kTrack;
        auto& inner = Fill(world, "Inner", star);
        auto& fillImg = inner.AddComponent<Image>();
        fillImg.shape = Image::Shape::Star;
        fillImg.color = kGold;
        fillImg.type = Image::Type::Filled;
        fillImg.fillMethod = Image::FillMethod::Horizontal;
        fillImg.SetFillAmount(fills[i]);
        auto& outline = Fill(world, "Outline", star);
        auto& ol = outline.AddComponent<Image>();
        ol.shape = Image::Shape::Star;
        ol.outlineWidth = 2.5f;
        ol.color = {1.f, 0.93f, 0.7f, 0.9f};
    }
    auto& timer = Rect(world, "Timer", right, {0.5f, 1.f}, {160, -120}, {84, 84});
    auto& timerBack = timer.AddComponent<Image>();
    timerBack.shape = Image::Shape::Circle;
    timerBack.color = kTrack;
    auto& sweep = Fill(world, "Sweep", timer);
    auto& sweepImg = sweep.AddComponent<Image>();
    sweepImg.shape = Image::Shape::Circle;
    sweepImg.color = {0.55f, 0.80f, 0.62f, 1.f};
    sweepImg.type = Image::Type::Filled;
    sweepImg.fillMethod = Image::FillMethod::Radial360;
    sweepImg.fillOrigin = Image::RadialTop;
    // 0.65 of the full circle is a sweep of 234 degrees, starting at the top.
    sweepImg.SetFillAmount(0.65f);
    auto& timeGo = Rect(world, "Time", right, {0.5f, 0.f}, {-60, 50}, {300, 44});
    Label(world, timeGo, "Time <b>01:37</b>   Parts <color=#FF7A6B><b>3</b></color>", 24.f, TextAnchor::MiddleCenter);
    auto& drop = Rect(world, "Drop", right, {0.5f, 0.f}, {150, 50}, {44, 44});
    auto& dropImg = drop.AddComponent<Image>();
    dropImg.sprite = WaxDrop();
    dropImg.preserveAspect = true;

    // A strip of level buttons inside a masked scroll view.
    auto& view = Rect(world, "LevelStrip", canvasGo, {0.5f, 0.5f}, {250, -200}, {520, 110});
    Rounded(view, kPanel, 24.f);
    view.AddComponent<RectMask2D>();
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.vertical = false;
    // Made without Rect because it needs stretched anchors: fixed to the left edge of the view and
    // as high as the view, growing to the right.
    auto& content = world.CreateGameObject("Content", &view.transform());
    auto& crt = content.AddComponent<RectTransform>();
    crt.anchorMin = {0.f, 0.f};
    crt.anchorMax = {0.f, 1.f};
    crt.pivot = {0.f, 0.5f};
    // Twelve buttons of 68 with a spacing of 16 take 84 each. With 20 of padding on the left they
    // end at 1012 of 1032, leaving 20 on the right. Change this along with the button count, size
    // or spacing.
    crt.sizeDelta = {12 * 84.f + 24.f, 0.f};
    scroll.content = &crt;
    auto& row = content.AddComponent<HorizontalLayoutGroup>();
    row.padding.left = 20.f;
    row.spacing = 16.f;
    row.childAlignment = TextAnchor::MiddleLeft;
    Button* previous = nullptr;
    for (int i = 0; i < 12; ++i) {
        // The zero position is only a filler, as the layout group places the buttons.
        auto& b = MakeButton(world, content, std::to_string(i + 1), {0.f, 0.5f}, {0, 0}, {68, 68},
                             i < 5 ? kButton : kMuted);
        // Half of 68, which turns the rounded square into a circle.
        b.GetComponent<Image>()->cornerRadius = 34.f;
        if (i >= 5) b.SetInteractable(false);
        b.navigation.mode = Navigation::Mode::Explicit;
        if (previous) {
            // Links are made in pairs one step late, because a button's right neighbour does not
            // exist until the next round. The first button gets no left link and the last no right
            // link.
            b.navigation.selectOnLeft = previous;
            previous->navigation.selectOnRight = &b;
        }
        b.navigation.selectOnUp = &levels;
        previous = &b;
    }

    // A wrapped, centred paragraph.
    auto& tip = Rect(world, "Tip", canvasGo, {0.5f, 0.5f}, {250, -296}, {520, 60});
    Label(world, tip,
          "Every step melts a part of the wax child. Walk <b>straight back</b> to undo it and get the part back.",
          18.f, TextAnchor::UpperCenter, false, kMuted);

    // Set last, since the button did not exist when the event system was made.
    es.firstSelectedGameObject = &play.gameObject();
    return screen;
}

}  // namespace Demo
