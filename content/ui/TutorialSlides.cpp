/*
 * Builds the tutorial canvas with one controller for touch and one for gamepads, each holding the
 * same five slides. Four movement slides come from the kSteps table and a closing one explains the
 * melting wax. Card dresses each slide and gives it the key, pad and touch wording together, so
 * the slide can switch between them.
 */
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

// Only stored here: BuildTutorials does not look at it, so scene builders must ask
// TutorialInScenes themselves.
bool g_tutorialInScenes = false;

struct Step {
    // The step the slide teaches, with y growing upwards: {0, 1} goes with "step up".
    Vector2 direction;
    const char* arrow;
    const char* keys;
    const char* pad;
    const char* touch;
};

const Step kSteps[] = {
    {{0.f, 1.f}, "\xE2\x86\x91", "Press W or \xE2\x86\x91 to step up", "Push the stick or the pad up", "Swipe up"},
    {{1.f, 0.f}, "\xE2\x86\x92", "Press D or \xE2\x86\x92 to step right", "Push the stick or the pad right",
     "Swipe right"},
    {{0.f, -1.f}, "\xE2\x86\x93", "Press S or \xE2\x86\x93 to step down", "Push the stick or the pad down",
     "Swipe down"},
    {{-1.f, 0.f}, "\xE2\x86\x90", "Press A or \xE2\x86\x90 to step left", "Push the stick or the pad left",
     "Swipe left"},
};

// Ends in a space because the closing instruction is appended directly.
const std::string kMeltLine = "Each step melts a little wax. Walk back to undo it. ";

// A card low on the screen, so the board stays in view; it starts clear and
// the slide fades it in. The line names the control of the device in use.
void Card(BaseTutorialSlide& slide, const std::string& big, const std::string& keys, const std::string& pad,
          const std::string& touch) {
    GameObject& card = slide.gameObject();
    auto& back = L::Rounded(card, L::kPanel, 30.f);
    // Every part that is drawn starts with zero alpha, the line's shadow included; a part left
    // opaque would show before the fade.
    back.color.a = 0.f;
    back.raycastTarget = false;
    GameObject& bigGo = L::Rect(card, "Symbol", {0.f, 0.5f}, {24.f, 0.f}, {120.f, 120.f});
    auto& symbol = L::Label(bigGo, big, 84.f, Engine::TextAnchor::MiddleCenter, true, L::kGold);
    symbol.color.a = 0.f;
    GameObject& lineGo = L::Rect(card, "Line", {0.f, 0.5f}, {160.f, 0.f}, {580.f, 120.f});
    auto& text = L::Label(lineGo, keys, 32.f, Engine::TextAnchor::MiddleLeft, true);
    text.color.a = 0.f;
    text.shadowColor.a = 0.f;
    slide.controlLine = &text;
    slide.keysText = keys;
    slide.padText = pad;
    slide.touchText = touch;
}

// Gives every slide the same rectangle, so the slides of a controller lie on top of each other.
template <typename SlideType>
SlideType& NewSlide(GameObject& parent, const std::string& name) {
    GameObject& go = L::Rect(parent, name, {0.5f, 0.f}, {0.f, 40.f}, {760.f, 150.f});
    return go.AddComponent<SlideType>();
}

// The slides are made as children of the controller's object in table order, Slide1 to Slide4 and
// then SlideMelt. Nothing else here tells the controller about them.
GameObject& Controller(GameObject& canvas, const char* name, TutorialController::InputType type) {
    GameObject& go = L::Fill(canvas, name);
    auto& controller = go.AddComponent<TutorialController>();
    controller._inputType = type;
    controller._startOnAwake = true;
    int i = 0;
    for (const Step& s : kSteps) {
        auto& slide = NewSlide<TutorialSlide>(go, "Slide" + std::to_string(++i));
        slide._direction = s.direction;
        Card(slide, s.arrow, s.keys, s.pad, s.touch);
    }
    // The closing slide has no direction to set, and both controllers use this type for it.
    auto& last = NewSlide<TouchTutorialSlide>(go, "SlideMelt");
    Card(last, "\xE2\x98\x85", kMeltLine + "Press any key to play.", kMeltLine + "Press a button to play.",
         kMeltLine + "Tap to play.");
    return go;
}

}  // namespace

void SetTutorialInScenes(bool on) { g_tutorialInScenes = on; }
bool TutorialInScenes() { return g_tutorialInScenes; }

GameObject& BuildTutorials(Engine::World& world) {
    GameObject& canvas = L::Canvas(world, "TutorialCanvas", 5);
    Controller(canvas, "TouchTutorial", TutorialController::InputType::Touch);
    Controller(canvas, "GamepadTutorial", TutorialController::InputType::Gamepad);
    return canvas;
}

}  // namespace Content
