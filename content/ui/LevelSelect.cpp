#include "content/ui/LevelSelect.h"

#include <vector>

#include "content/ui/MenuWidgets.h"
#include "game/ui/HintController.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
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

Engine::SpritePtr Solid(const std::string& name, Engine::Color c) {
    if (auto found = Engine::Sprites::Find(name)) return found;
    std::vector<uint8_t> px;
    for (int i = 0; i < 16; ++i) {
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

void BuildWorld(GameObject& go) {
    auto& rt = go.AddComponent<Engine::RectTransform>();
    rt.sizeDelta = Vector2(kWorldWidth, kWorldHeight);
    // Pivot on the left edge: a world's x is then where the strip must slide
    // to show it.
    rt.pivot = Vector2(0.f, 1.f);
    // Two buttons to a row, as the navigation links assume.
    auto& grid = go.AddComponent<Engine::GridLayoutGroup>();
    grid.cellSize = Vector2(200.f, 140.f);
    grid.spacing = Vector2(40.f, 12.f);
    grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.childAlignment = Engine::TextAnchor::MiddleCenter;
}

void BuildItem(GameObject& go) {
    go.AddComponent<Engine::RectTransform>().sizeDelta = Vector2(200.f, 140.f);
    auto& item = go.AddComponent<MenuItem>();
    auto& button = L::MakeButton(go, "Button", "", {0.5f, 1.f}, {0.f, -48.f}, {190.f, 96.f}, L::kButton);
    // Centred, so the current level's larger button grows evenly about its middle.
    button.GetComponent<Engine::RectTransform>()->pivot = Vector2(0.5f, 0.5f);
    button.gameObject().AddComponent<ISelectable>();
    auto& label = L::Label(button.gameObject(), "0", 46.f, Engine::TextAnchor::MiddleCenter, true);
    label.richText = true;
    item._button = &button;
    GameObject& stars = L::Rect(go, "Stars", {0.5f, 0.f}, {0.f, 0.f}, {132.f, 38.f});
    for (int i = 0; i < 3; ++i) {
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
    GameObject& root = L::Rect(parent, "LevelSelection", {0.5f, 0.5f}, position, {kWorldWidth + 240.f, kWorldHeight});
    root.GetComponent<Engine::RectTransform>()->pivot = Vector2(0.5f, 0.5f);
    GameObject& viewport = L::Rect(root, "Viewport", {0.5f, 0.5f}, {0.f, 0.f}, {kWorldWidth, kWorldHeight});
    viewport.GetComponent<Engine::RectTransform>()->pivot = Vector2(0.5f, 0.5f);
    viewport.AddComponent<Engine::RectMask2D>();
    GameObject& content = L::Rect(viewport, "Content", {0.f, 0.5f}, {0.f, 0.f}, {kWorldWidth, kWorldHeight});
    auto& contentRect = *content.GetComponent<Engine::RectTransform>();
    contentRect.anchorMin = Vector2(0.f, 0.f);
    contentRect.anchorMax = Vector2(0.f, 1.f);
    contentRect.pivot = Vector2(0.f, 0.5f);
    contentRect.sizeDelta = Vector2(kWorldWidth, 0.f);
    content.AddComponent<Engine::HorizontalLayoutGroup>().spacing = 0.f;

    auto& last = L::MakeButton(root, "LastWorld", "<", {0.f, 0.5f}, {10.f, 0.f}, {84.f, 84.f}, L::kButtonQuiet, 40.f);
    auto& next = L::MakeButton(root, "NextWorld", ">", {1.f, 0.5f}, {-10.f, 0.f}, {84.f, 84.f}, L::kButtonQuiet, 40.f);
    last.GetComponent<Engine::RectTransform>()->pivot = Vector2(0.f, 0.5f);
    next.GetComponent<Engine::RectTransform>()->pivot = Vector2(1.f, 0.5f);

    auto& nav = root.AddComponent<WorldsNavigation>();
    nav.content = &contentRect;
    nav.panelPrefab = "LevelWorld";
    nav.levelPrefab = "LevelItem";
    nav.firstLevel = GameManager::Get && GameManager::Get->firstLevel ? GameManager::Get->firstLevel
                                                                      : LevelAssets::Shipped().FirstLevel();
    nav.nextButton = &next;
    nav.lastButton = &last;
    root.AddComponent<FocusDefect>();
    auto& controller = root.AddComponent<LevelMenuController>();
    controller._scrollViewContent = &contentRect;
    out.root = &root;
    out.navigation = &nav;
    return out;
}

}  // namespace Content
