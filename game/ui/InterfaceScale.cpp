#include "game/ui/InterfaceScale.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "game/flow/PlayerOptions.h"

namespace Ashgrove::Level::UI {

namespace {
constexpr float kMargin = 16.f;
// The HUD's top row at its narrowest: counters, a gap, clock and buttons.
constexpr float kNarrowestTopRow = 416.f + 396.f + 3.f * kMargin;
// Its lowest column: the top row, and the bottom buttons raised over the
// tutorial's card.
constexpr float kLowestColumn = 100.f + 206.f + 96.f + 2.f * kMargin;
}  // namespace

float EffectiveInterfaceScale(Engine::Vector2 screen) {
    const float wanted = static_cast<float>(Ashgrove::Core::PlayerOptions::InterfaceScale()) / 100.f;
    if (screen.x <= 0.f || screen.y <= 0.f) return wanted;
    const float base = std::min(screen.x / 1280.f, screen.y / 720.f);
    const Engine::Vector2 units = screen / base;  // canvas units at 100 %
    const float room = std::min(units.x / kNarrowestTopRow, units.y / kLowestColumn);
    return std::min(wanted, std::max(1.f, room));
}

void InterfaceScaler::Update() {
    if (auto* scaler = GetComponent<Engine::CanvasScaler>()) scaler->extraScale = EffectiveInterfaceScale(Engine::UiScreen::Size());
}

void HudLayout::LateUpdate() {
    auto* canvas = GetComponent<Engine::Canvas>();
    if (!canvas) return;
    const Engine::Vector2 size = canvas->size();
    // One row while the level line fits between the counters and the buttons.
    const bool oneRow = topLeftWidth + topRightWidth + (title ? title->sizeDelta.x : 0.f) + 2.f * kMargin <= size.x;
    if (title) title->anchoredPosition.y = oneRow ? -34.f : -112.f;
    if (hintLine) hintLine->anchoredPosition.y = oneRow ? -108.f : -170.f;
    // The buttons keep clear of the tutorial's card when it would reach them.
    const float cardLeft = (size.x - tutorialCardWidth) * 0.5f;
    float right = 0.f;
    for (auto& b : bottomButtons)
        if (b) right = std::max(right, b->anchoredPosition.x + b->sizeDelta.x);
    // Only while a tutorial card shows at all.
    // The canvas is looked up by name until it is found, not every frame.
    if (!_tutorial) _tutorial = world().Find("TutorialCanvas");
    bool cardShown = false;
    if (Engine::GameObject* tutorial = _tutorial.get())
        for (auto* text : tutorial->GetComponentsInChildren<Engine::Text>())
            cardShown = cardShown || (text->color.a > 0.05f && !text->text.empty());
    const float y = cardShown && right + kMargin * 0.5f > cardLeft ? tutorialCardTop + kMargin : 24.f;
    for (auto& b : bottomButtons)
        if (b) b->anchoredPosition.y = y;
}

void PanelFit::Start() {
    bool first = true;
    for (Engine::Transform* child : transform().children()) {
        auto* rt = child->gameObject().GetComponent<Engine::RectTransform>();
        if (!rt || (rt->anchorMin != rt->anchorMax)) continue;  // stretched parts follow the screen already
        _parts.push_back({rt, rt->anchoredPosition});
        const Engine::Vector2 lo = rt->anchoredPosition - rt->sizeDelta * 0.5f;
        const Engine::Vector2 hi = rt->anchoredPosition + rt->sizeDelta * 0.5f;
        _min = first ? lo : glm::min(_min, lo);
        _max = first ? hi : glm::max(_max, hi);
        first = false;
    }
}

void PanelFit::LateUpdate() {
    Engine::RectTransform* own = GetComponent<Engine::RectTransform>();
    Engine::Canvas* canvas = own ? own->rootCanvas() : nullptr;
    if (!canvas || _parts.empty()) return;
    const Engine::Vector2 room = canvas->size() - Engine::Vector2(2.f * kMargin);
    const Engine::Vector2 need = _max - _min;
    const float k = std::min({1.f, need.x > 0.f ? room.x / need.x : 1.f, need.y > 0.f ? room.y / need.y : 1.f});
    for (Part& p : _parts)
        if (p.rect) {
            p.rect->anchoredPosition = p.position * k;
            p.rect->transform().SetLocalScale(Engine::Vector3(k, k, 1.f));
        }
}

}  // namespace Ashgrove::Level::UI
