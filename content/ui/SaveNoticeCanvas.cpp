/*
 * Builds the save notice as a hidden strip near the bottom of its own canvas, and hands its panel
 * and label to the SaveNotice component.
 */
#include "content/ui/SaveNoticeCanvas.h"

#include "content/ui/MenuWidgets.h"
#include "engine/core/World.h"
#include "game/ui/SaveNotice.h"

namespace Content {

Engine::GameObject& BuildSaveNotice(Engine::World& world) {
    using namespace MenuLook;
    Engine::GameObject& canvas = Canvas(world, "SaveNoticeCanvas", 90);
    const Engine::Vector2 bottom(0.5f, 0.f);
    Engine::GameObject& panel = Rect(canvas, "SaveNotice", bottom, bottom, {0.f, 28.f}, {900.f, 84.f});
    // Lets clicks through to the menus beneath.
    Rounded(panel, Engine::Color(0.35f, 0.08f, 0.06f, 0.92f), 14.f).raycastTarget = false;
    Engine::Text& label = Label(panel, "", 22.f, Engine::TextAnchor::MiddleCenter, true, kText);
    label.richText = false;
    // Sits on the canvas, which stays active while the panel is hidden.
    auto& notice = canvas.AddComponent<Ashgrove::Core::SaveNotice>();
    notice.label = &label;
    notice.panel = &panel;
    panel.SetActive(false);
    return canvas;
}

}  // namespace Content
