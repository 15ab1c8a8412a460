/*
 * Widens the level strip one frame end after start, and forwards scene loads to the menu flow.
 */
#include "game/ui/LevelMenuController.h"

#include "game/ui/MenuFlow.h"

void LevelMenuController::Start() { StartRoutine(AdjustContentSize()); }

void LevelMenuController::LoadScene(const std::string& sceneName) { Ashgrove::Level::UI::MenuFlow::LoadScene(sceneName); }

Engine::Routine LevelMenuController::AdjustContentSize() {
    // The parent's width is read only after layout has run.
    co_await Engine::WaitEndOfFrame();
    Engine::RectTransform* content = _scrollViewContent.get();
    Engine::RectTransform* parent = content ? content->parentRect() : nullptr;
    if (!content || !parent) co_return;
    const float width = parent->rect().width();
    // With the anchors stretched, the right offset adds to the parent's width: a parent 800 wide
    // gives a strip of 1600.
    content->anchorMin = Engine::Vector2(0.f, 0.f);
    content->anchorMax = Engine::Vector2(1.f, 1.f);
    content->SetOffsetMin(Engine::Vector2(0.f, 0.f));
    content->SetOffsetMax(Engine::Vector2(width, 0.f));
}
