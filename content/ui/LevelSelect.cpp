/*
 * Builds the level selection strip from two templates, a world's grid and a level's item, and lays
 * a sliding row of worlds behind a clipped viewport with a button at either side.
 * BuildLevelSelector gives WorldsNavigation the template names, which must match those in
 * RegisterLevelSelectTemplates, and templates have to be registered before anything is made from
 * them. The navigation and the LevelMenuController work on the same content rectangle. Two small
 * components write text: an item's name once at its start, and the world caption whenever its
 * wording changes.
 */
#include "content/ui/LevelSelect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/ui/MenuWidgets.h"
#include "game/ui/HintController.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/input/FocusDefect.h"
#include "game/level/LevelAssets.h"
#include "game/ui/ISelectable.h"
#include "game/ui/LevelMenuController.h"
#include "game/ui/MenuItem.h"
#include "game/ui/WorldsNavigation.h"

namespace Content {

using Engine::GameObject;
using Engine::Vector2;
namespace L = MenuLook;

namespace {

// Makes a 4 by 4 picture of one colour and keeps it by name. The name alone decides what is found:
// asking again for a known name with another colour returns the first picture.
Engine::SpritePtr Solid(const std::string& name, Engine::Color c) {
    if (auto found = Engine::Sprites::Find(name)) return found;
    std::vector<uint8_t> px;
    for (int i = 0; i < 16; ++i) {
        // Channels are expected between 0 and 1, and the fraction is cut off: 0.5 gives 127. A
        // value above 1 would not fit the byte.
        px.push_back(static_cast<uint8_t>(c.r * 255.f));
        px.push_back(static_cast<uint8_t>(c.g * 255.f));
        px.push_back(static_cast<uint8_t>(c.b * 255.f));
        px.push_back(static_cast<uint8_t>(c.a * 255.f));
    }
    return Engine::Sprites::FromPixels(name, 4, 4, std::move(px));
}

// Star icons are white, so the picture alone decides their colour.
Engine::SpritePtr EmptyStar() { return Solid("menu/star-empty", L::kMuted); }
Engine::SpritePtr WonStar() { return Solid("menu/star-won", L::kGold); }

// The level's short name under its number.
class LevelItemName : public Engine::Component {
public:
    Engine::Ref<MenuItem> item;
    Engine::Ref<Engine::Text> label;
    void Start() override {
        // Read once, so the item's levelSettings must be set before this component starts;
        // otherwise the label stays empty.
        if (item && label && item->levelSettings) label->text = item->levelSettings->DisplayName();
    }
};

// Names the world shown: its number and the idea it is built on.
class WorldCaption : public Engine::Component {
public:
    Engine::Ref<WorldsNavigation> navigation;
    Engine::Ref<Engine::Text> label;
    void Update() override {
        if (!navigation || !label) return;
        static const char* const kIdeas[] = {"Wax and walking back", "Keys and doors", "Ice", "Teleporter pads",
                                             "Everything together"};
        const int index = navigation->currentIndex;
        const int count = static_cast<int>(navigation->worlds.size());
        // The index counts from 0 and the text from 1: index 1 of five worlds reads "World 2 of 5:
        // Keys and doors". While the list is still empty, the maximum keeps the line from saying
        // "of 0".
        std::string text = "World " + std::to_string(index + 1) + " of " + std::to_string(std::max(1, count));
        // The 5 is the length of kIdeas and has to change with it. A world beyond the list shows
        // its number without an idea.
        if (index >= 0 && index < 5) text += ": " + std::string(kIdeas[index]);
        // Runs every frame, so the label is only assigned when the wording differs.
        if (label->text != text) label->text = text;
    }
};

void BuildWorld(GameObject& go) {
    auto& rt = go.AddComponent<Engine::RectTransform>();
    rt.sizeDelta = Vector2(kWorldWidth, kWorldHeight);
    // Pivot on the left edge: a world's x is then where the strip must slide
    // to show it.
    rt.pivot = Vector2(0.f, 1.f);
    // Two buttons to a row, as the navigation links assume.
    auto& grid = go.AddComponent<Engine::GridLayoutGroup>();
    grid.cellSize = Vector2(200.f, 140.f);
    // Two columns take 2 x 200 + 40 = 440 of the world's 560 width, and the three rows of a
    // six-level world take 3 x 140 + 2 x 12 = 444 of its 470 height.
    grid.spacing = Vector2(40.f, 12.f);
    grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.childAlignment = Engine::TextAnchor::MiddleCenter;
}

void BuildItem(GameObject& go) {
    go.AddComponent<Engine::RectTransform>().sizeDelta = Vector2(200.f, 140.f);
    auto& item = go.AddComponent<MenuItem>();
    // The -48 is meant for the middle of the button, whose pivot is moved there next. It then
    // covers the top 96 of the item's 140, leaving 44 for the 38 high star row at the foot.
    auto& button = L::MakeButton(go, "Button", "", {0.5f, 1.f}, {0.f, -48.f}, {190.f, 96.f}, L::kButton);
    // Centred, so the current level's larger button grows evenly about its middle.
    button.GetComponent<Engine::RectTransform>()->pivot = Vector2(0.5f, 0.5f);
    button.gameObject().AddComponent<ISelectable>();
    auto& label = L::Label(button.gameObject(), "0", 46.f, Engine::TextAnchor::MiddleCenter, true);
    label.richText = true;
    item._button = &button;
    GameObject& nameGo = L::Rect(button.gameObject(), "Name", {0.5f, 0.f}, {0.f, 3.f}, {184.f, 24.f});
    nameGo.GetComponent<Engine::RectTransform>()->pivot = Vector2(0.5f, 0.f);
    auto& name = L::Label(nameGo, "", 17.f, Engine::TextAnchor::MiddleCenter);
    name.raycastTarget = false;
    auto& naming = go.AddComponent<LevelItemName>();
    naming.item = &item;
    naming.label = &name;
    GameObject& stars = L::Rect(go, "Stars", {0.5f, 0.f}, {0.f, 0.f}, {132.f, 38.f});
    for (int i = 0; i < 3; ++i) {
        // A step of 46 puts the stars at 0, 46 and 92; the last one ends at 132, exactly the width
        // of the row.
        GameObject& star = L::Rect(stars, "Star" + std::to_string(i + 1), {0.f, 0.5f}, {i * 46.f, 0.f}, {40.f, 38.f});
        auto& img = L::Star(star, Engine::Color(1.f, 1.f, 1.f, 1.f));
        img.sprite = EmptyStar();
        // Hollow until earned.
        img.outlineWidth = 3.f;
        item._stars.emplace_back(&star);
    }
    item.starWonSprite = WonStar();
    // Beside the stars: a mark for a level won with hints.
    GameObject& mark = L::Rect(go, "HintMark", {0.5f, 0.f}, {0.5f, 0.f}, {-84.f, 4.f}, {30.f, 30.f});
    auto& disc = mark.AddComponent<Engine::Image>();
    disc.shape = Engine::Image::Shape::Circle;
    disc.color = L::kButtonQuiet;
    disc.raycastTarget = false;
    L::Label(mark, "?", 22.f, Engine::TextAnchor::MiddleCenter, true, L::kGold);
    go.AddComponent<Ashgrove::Level::UI::HintedMark>().mark = &mark;
}

}  // namespace

void RegisterLevelSelectTemplates() {
    Engine::Registry::RegisterTemplate("LevelWorld", BuildWorld);
    Engine::Registry::RegisterTemplate("LevelItem", BuildItem);
}

LevelSelector BuildLevelSelector(GameObject& parent, Vector2 position) {
    LevelSelector out;
    // The extra 240 gives 120 on each side of the viewport for the arrow buttons: 10 of margin, 84
    // of button and 26 of space.
    GameObject& root = L::Rect(parent, "LevelSelection", {0.5f, 0.5f}, position, {kWorldWidth + 240.f, kWorldHeight});
    root.GetComponent<Engine::RectTransform>()->pivot = Vector2(0.5f, 0.5f);
    GameObject& viewport = L::Rect(root, "Viewport", {0.5f, 0.5f}, {0.f, 0.f}, {kWorldWidth, kWorldHeight});
    viewport.GetComponent<Engine::RectTransform>()->pivot = Vector2(0.5f, 0.5f);
    // Clips the neighbouring worlds, which lie in the same strip to the left and right of the one
    // shown.
    viewport.AddComponent<Engine::RectMask2D>();
    GameObject& content = L::Rect(viewport, "Content", {0.f, 0.5f}, {0.f, 0.f}, {kWorldWidth, kWorldHeight});
    // The strip hangs on the viewport's left edge and stretches over its height, so a height of 0
    // in sizeDelta means as high as the viewport. With the pivot on the left, x alone slides it.
    auto& contentRect = *content.GetComponent<Engine::RectTransform>();
    contentRect.anchorMin = Vector2(0.f, 0.f);
    contentRect.anchorMax = Vector2(0.f, 1.f);
    contentRect.pivot = Vector2(0.f, 0.5f);
    contentRect.sizeDelta = Vector2(kWorldWidth, 0.f);
    // Without spacing the worlds follow each other every 560, the viewport's width: the third one
    // starts at 1120.
    content.AddComponent<Engine::HorizontalLayoutGroup>().spacing = 0.f;

    auto& last = L::MakeButton(root, "LastWorld", "<", {0.f, 0.5f}, {10.f, 0.f}, {84.f, 84.f}, L::kButtonQuiet, 40.f);
    auto& next = L::MakeButton(root, "NextWorld", ">", {1.f, 0.5f}, {-10.f, 0.f}, {84.f, 84.f}, L::kButtonQuiet, 40.f);
    last.GetComponent<Engine::RectTransform>()->pivot = Vector2(0.f, 0.5f);
    next.GetComponent<Engine::RectTransform>()->pivot = Vector2(1.f, 0.5f);

    auto& nav = root.AddComponent<WorldsNavigation>();
    nav.content = &contentRect;
    nav.panelPrefab = "LevelWorld";
    nav.levelPrefab = "LevelItem";
    // Follows the running game's level chain when there is a manager with a first level, and
    // otherwise falls back to the shipped levels, so the strip can be built without a manager.
    nav.firstLevel = GameManager::Get && GameManager::Get->firstLevel ? GameManager::Get->firstLevel
                                                                      : LevelAssets::Shipped().FirstLevel();
    nav.nextButton = &next;
    nav.lastButton = &last;
    root.AddComponent<FocusDefect>();
    auto& controller = root.AddComponent<LevelMenuController>();
    controller._scrollViewContent = &contentRect;
    // Plain pointers to what was created under the parent; they are good only as long as those
    // objects exist.
    out.root = &root;
    out.navigation = &nav;
    return out;
}

// Kept apart from BuildLevelSelector so that a caller can leave it out, as the selector panel over
// a level does.
void AddWorldCaption(GameObject& parent, WorldsNavigation& navigation) {
    // Under the worlds' strip: which world this is and its idea.
    GameObject& caption = L::Rect(parent, "WorldName", {0.5f, 0.f}, {0.f, 18.f}, {760.f, 40.f});
    caption.GetComponent<Engine::RectTransform>()->pivot = Vector2(0.5f, 0.f);
    auto& captionLabel = L::Label(caption, "", 26.f, Engine::TextAnchor::MiddleCenter, true, L::kGold);
    auto& naming = caption.AddComponent<WorldCaption>();
    naming.navigation = &navigation;
    naming.label = &captionLabel;
}

}  // namespace Content
