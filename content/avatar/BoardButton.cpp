#include "content/avatar/BoardButton.h"

#include "content/ui/MenuWidgets.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/fx/BoardOverview.h"
#include "game/ui/InterfaceScale.h"

namespace Content {

void HoldToShowBoard::Update() {
    if (!overview) return;
    bool held = false;
    if (auto* rect = GetComponent<Engine::RectTransform>()) {
        const Engine::UiRectF area = rect->ScreenRect();
        for (const Engine::Touch& t : Engine::Input::touches())
            if (t.isInProgress() && area.Contains(t.position)) held = true;
        if (Engine::Input::GetMouseButton(0) && area.Contains(Engine::Input::mousePosition())) held = true;
    }
    overview->SetButtonHeld(held);
}

void HoldToShowBoard::OnDisable() {
    if (overview) overview->SetButtonHeld(false);
}

Engine::GameObject& BuildBoardButton(Engine::GameObject& canvas, BoardOverview* overview) {
    // In the lower right corner, clear of the counters and the pause button
    // in either orientation, under the thumb on a phone.
    const Engine::Vector2 bottomRight(1.f, 0.f);
    auto& button = MenuLook::MakeButton(canvas, "BoardButton", "Map", bottomRight, {-24.f, 24.f}, {110.f, 66.f},
                                        MenuLook::kButtonQuiet, 26.f);
    // It rises over a tutorial card with the HUD's other bottom buttons.
    if (auto* layout = canvas.GetComponent<Ashgrove::Level::UI::HudLayout>())
        layout->bottomButtons.emplace_back(button.GetComponent<Engine::RectTransform>());
    auto& hold = button.gameObject().AddComponent<HoldToShowBoard>();
    hold.overview = overview;
    return button.gameObject();
}

}  // namespace Content
