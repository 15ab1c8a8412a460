#include "content/ui/TutorialSlides.h"

#include <string>

#include "content/ui/MenuWidgets.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/tutorial/TouchTutorialSlide.h"
#include "game/ui/tutorial/TutorialController.h"
#include "game/ui/tutorial/TutorialSlide.h"

namespace Content {

using Engine::GameObject;
using Engine::Vector2;
using namespace Ashgrove::Game::Tutorial;
namespace L = MenuLook;

namespace {

bool g_tutorialInScenes = false;

struct Step {
    Vector2 direction;
    const char* arrow;
    const char* touch;
    const char* pad;
};

const Step kSteps[] = {
    {{0.f, 1.f}, "\xE2\x86\x91", "Swipe up, or press W or \xE2\x86\x91", "Push the stick or the pad up"},
    {{1.f, 0.f}, "\xE2\x86\x92", "Swipe right, or press D or \xE2\x86\x92", "Push the stick or the pad right"},
    {{0.f, -1.f}, "\xE2\x86\x93", "Swipe down, or press S or \xE2\x86\x93", "Push the stick or the pad down"},
    {{-1.f, 0.f}, "\xE2\x86\x90", "Swipe left, or press A or \xE2\x86\x90", "Push the stick or the pad left"},
};

// A card low on the screen, so the board stays in view; it starts clear and
// the slide fades it in.
GameObject& Card(GameObject& parent, const std::string& name, const std::string& big, const std::string& line) {
    GameObject& slide = L::Rect(parent, name, {0.5f, 0.f}, {0.f, 40.f}, {760.f, 150.f});
    auto& back = L::Rounded(slide, L::kPanel, 30.f);
    back.color.a = 0.f;
    back.raycastTarget = false;
    GameObject& bigGo = L::Rect(slide, "Symbol", {0.f, 0.5f}, {24.f, 0.f}, {120.f, 120.f});
    auto& symbol = L::Label(bigGo, big, 84.f, Engine::TextAnchor::MiddleCenter, true, L::kGold);
    symbol.color.a = 0.f;
    GameObject& lineGo = L::Rect(slide, "Line", {0.f, 0.5f}, {160.f, 0.f}, {580.f, 120.f});
    auto& text = L::Label(lineGo, line, 32.f, Engine::TextAnchor::MiddleLeft, true);
    text.color.a = 0.f;
    text.shadowColor.a = 0.f;
    return slide;
}

GameObject& Controller(GameObject& canvas, const char* name, TutorialController::InputType type, bool touchTexts) {
    GameObject& go = L::Fill(canvas, name);
    auto& controller = go.AddComponent<TutorialController>();
    controller._inputType = type;
    controller._startOnAwake = true;
    int i = 0;
    for (const Step& s : kSteps) {
        GameObject& slide = Card(go, "Slide" + std::to_string(++i), s.arrow, touchTexts ? s.touch : s.pad);
        slide.AddComponent<TutorialSlide>()._direction = s.direction;
    }
    GameObject& last = Card(go, "SlideMelt", "\xE2\x98\x85",
                            touchTexts ? "Each step melts a little wax. Walk back to undo it. Tap to play."
                                       : "Each step melts a little wax. Walk back to undo it. Press a button.");
    last.AddComponent<TouchTutorialSlide>();
    return go;
}

}  // namespace

void SetTutorialInScenes(bool on) { g_tutorialInScenes = on; }
bool TutorialInScenes() { return g_tutorialInScenes; }

GameObject& BuildTutorials(Engine::World& world) {
    GameObject& canvas = L::Canvas(world, "TutorialCanvas", 5);
    Controller(canvas, "TouchTutorial", TutorialController::InputType::Touch, true);
    Controller(canvas, "GamepadTutorial", TutorialController::InputType::Gamepad, false);
    return canvas;
}

}  // namespace Content
