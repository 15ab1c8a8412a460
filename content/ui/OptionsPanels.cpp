/*
 * Builds the controls and comfort panels that open over the options panel, and wires the two
 * options buttons to them. MakeSubPanel gives both panels the same base, a dim backdrop that
 * carries the SubPanel component and a card for the widgets, and Back adds the button that closes
 * it. The builders then hand their toggles, slider and labels by pointer to ComfortOptions and
 * RebindPanel, which sit on the backdrop too. Click listeners hold Ref handles and test them, so a
 * click does nothing once its panel is gone. Both panels are fully built and wired before they are
 * hidden.
 */
#include "content/ui/OptionsPanels.h"

#include <string>

#include "content/ui/MenuWidgets.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/input/FocusDefect.h"
#include "game/input/InputButton.h"
#include "game/ui/ComfortOptions.h"
#include "game/ui/RebindPanel.h"
#include "game/ui/SubPanel.h"
#include "game/ui/SubmitAsClick.h"

namespace Content {

using Ashgrove::Core::ControlCommand;
using Engine::GameObject;
using Engine::Vector2;
using namespace Ashgrove::Level::UI;
namespace L = MenuLook;

namespace {

using L::kTop;

// A panel opened from the options over them, on its titled card.
struct SubPanelParts {
    // The order of the members matters: MakeSubPanel fills them and its callers unpack them by
    // position. The first two have the same type, so swapping them would still compile and would
    // put the widgets on the backdrop.
    GameObject& panel;
    GameObject& card;
    SubPanel& sub;
};

// Panel returns the backdrop and hands the card back through its last argument. SubPanel goes on
// the backdrop because that is the object shown and hidden.
SubPanelParts MakeSubPanel(GameObject& canvas, const std::string& name, Vector2 size, const std::string& title) {
    GameObject* card = nullptr;
    GameObject& panel = L::Panel(canvas, name, size, title, &card);
    return {panel, *card, panel.AddComponent<SubPanel>()};
}

Engine::Button& Back(GameObject& card, SubPanel& panel, Vector2 position, float width) {
    auto& back = L::MakeButton(card, "Back", "Back", kTop, position, {width, 60.f}, L::kButtonQuiet);
    Engine::Ref<SubPanel> p(&panel);
    back.onClick.AddListener([p] {
        if (p) p->Close();
    });
    // Besides the click, the button is tagged with the Back input type.
    back.gameObject().AddComponent<InputButton>().type = InputButton::InputType::Back;
    return back;
}

GameObject& BuildComfortPanel(GameObject& canvas) {
    // Everything below is placed by a running y, so inserting a row moves all that follows. The
    // three toggles land at -108, -170 and -232 and the slider at -294, which leaves the note at
    // -360 and the Back button at -412 on a card 520 high.
    auto [panel, cardPart, sub] = MakeSubPanel(canvas, "ComfortPanel", {600.f, 520.f}, "Comfort");
    // A plain reference, so the row maker below can capture it (not every
    // compiler lets a lambda capture a structured binding).
    GameObject& card = cardPart;
    auto& options = panel.AddComponent<ComfortOptions>();
    float y = -108.f;
    // Captures y by reference and lowers it by 62 after each toggle, so the order of the calls is
    // the order on the card.
    auto row = [&](const char* name, const char* caption) -> Engine::Toggle& {
        auto& t = L::MakeToggle(card, name, caption, {0.f, y}, 520.f);
        t.gameObject().AddComponent<SubmitAsClick>();
        y -= 62.f;
        return t;
    };
    auto& colourSafe = row("ColourSafePalette", "Colour-safe palette");
    options.colourSafe = &colourSafe;
    options.reducedMotion = &row("ReducedMotion", "Reduced motion");
    options.highContrast = &row("HighContrast", "High-contrast board");
    auto& size = L::MakeSlider(card, "InterfaceScale", "", {0.f, y}, 520.f);
    // A wider caption than the sound sliders': it names the size too.
    size.GetComponent<Engine::RectTransform>()->sizeDelta.x = 230.f;
    // The caption is not returned by MakeSlider, so it is looked up by name beside the slider. If
    // no child is called "Label", scaleLabel is left unset and the slider still works as
    // interfaceScale. The new widths, 230 and 262, add up to 492 and so fit the 520 of the row.
    if (Engine::Transform* caption = size.transform().parent()->Find("Label")) {
        caption->gameObject().GetComponent<Engine::RectTransform>()->sizeDelta.x = 262.f;
        options.scaleLabel = caption->gameObject().GetComponentInChildren<Engine::Text>();
        if (options.scaleLabel) options.scaleLabel->fontSize = 24.f;
    }
    options.interfaceScale = &size;
    y -= 62.f;
    GameObject& note = L::Rect(card, "Note", kTop, {0.f, y - 4.f}, {520.f, 36.f});
    L::Label(note, "The board changes from the next level start.", 22.f, Engine::TextAnchor::MiddleCenter, false,
             L::kMuted);
    Back(card, sub, {0.f, y - 56.f}, 380.f);
    // Kept as a named reference above because the focus component needs the first toggle's object.
    panel.AddComponent<FocusDefect>().goSelected = &colourSafe.gameObject();
    return panel;
}

// Lays out one row per command: a caption, a key button and a pad cell. Each row's texts are
// passed to RebindPanel, and the buttons call its BeginKey or BeginPad with the command of their
// row.
GameObject& BuildControlsPanel(GameObject& canvas) {
    auto [panel, card, sub] = MakeSubPanel(canvas, "ControlsPanel", {820.f, 660.f}, "Controls");
    auto& rebind = panel.AddComponent<RebindPanel>();
    Engine::Ref<RebindPanel> r(&rebind);
    // Asked by the sub panel while it is open over the options; true as long as the rebind panel
    // is waiting for an input, false once that panel is gone.
    sub.holdsEscape = [r] { return r && r->waiting(); };
    GameObject& keyHead = L::Rect(card, "KeyHeader", kTop, {40.f, -94.f}, {180.f, 30.f});
    L::Label(keyHead, "Key", 22.f, Engine::TextAnchor::MiddleCenter, true, L::kMuted);
    GameObject& padHead = L::Rect(card, "PadHeader", kTop, {240.f, -94.f}, {180.f, 30.f});
    L::Label(padHead, "Pad", 22.f, Engine::TextAnchor::MiddleCenter, true, L::kMuted);
    // The order here is the order of the rows. Nine rows of 46 starting at -128 end with y at
    // -542, which puts the status line at -546 and the bottom buttons at -598 on a card 660 high.
    // A tenth command would push the buttons to -644, past the card's edge, so the card has to
    // grow with the list.
    const ControlCommand commands[] = {ControlCommand::MoveUp,  ControlCommand::MoveDown, ControlCommand::MoveLeft,
                                       ControlCommand::MoveRight, ControlCommand::Undo,   ControlCommand::Restart,
                                       ControlCommand::Hint,    ControlCommand::Pause,    ControlCommand::Overview};
    float y = -128.f;
    Engine::Button* first = nullptr;
    for (ControlCommand c : commands) {
        const std::string name = Ashgrove::Core::ControlBindings::Name(c);
        GameObject& caption = L::Rect(card, name + "Caption", kTop, {-250.f, y}, {260.f, 42.f});
        L::Label(caption, Ashgrove::Core::ControlBindings::Caption(c), 24.f, Engine::TextAnchor::MiddleLeft);
        auto& key = L::MakeButton(card, name + "Key", "", kTop, {40.f, y}, {180.f, 42.f}, L::kButtonQuiet, 22.f);
        // The button is made with an empty caption and gets a label of its own, so that the row
        // holds a pointer to the text that shows the binding.
        auto& keyText = L::Label(key.gameObject(), "", 22.f, Engine::TextAnchor::MiddleCenter, true);
        // The command is captured by value, since the loop variable is gone by the time of a
        // click.
        key.onClick.AddListener([r, c] {
            if (r) r->BeginKey(c);
        });
        // The pad text starts as null and stays so for commands with a fixed pad control, so code
        // that walks the rows must check it.
        RebindPanel::Row row{c, &keyText, nullptr};
        // Movement and pause cannot be rebound on the pad: they get a muted plain label instead of
        // a button. Undo, Restart, Hint and Overview get a button.
        const bool padFixed = c == ControlCommand::MoveUp || c == ControlCommand::MoveDown ||
                              c == ControlCommand::MoveLeft || c == ControlCommand::MoveRight ||
                              c == ControlCommand::Pause;
        GameObject* padGo = nullptr;
        if (padFixed) {
            padGo = &L::Rect(card, name + "Pad", kTop, {240.f, y}, {180.f, 42.f});
            L::Label(*padGo, c == ControlCommand::Pause ? "Start" : "D-pad, stick", 22.f,
                     Engine::TextAnchor::MiddleCenter, false, L::kMuted);
        } else {
            auto& pad = L::MakeButton(card, name + "Pad", "", kTop, {240.f, y}, {180.f, 42.f}, L::kButtonQuiet, 22.f);
            auto& padText = L::Label(pad.gameObject(), "", 22.f, Engine::TextAnchor::MiddleCenter, true);
            pad.onClick.AddListener([r, c] {
                if (r) r->BeginPad(c);
            });
            row.padText = &padText;
        }
        // The row is stored only after its pad text is set, because push_back copies it.
        rebind.rows.push_back(row);
        // Remembers the key button of the first row, MoveUp, for the initial focus. The list of
        // commands must not be empty, as the pointer is dereferenced after the loop.
        if (!first) first = &key;
        y -= 46.f;
    }
    GameObject& status = L::Rect(card, "Status", kTop, {0.f, y - 4.f}, {760.f, 40.f});
    rebind.status = &L::Label(status, "", 22.f, Engine::TextAnchor::MiddleCenter, false, L::kGold);
    auto& defaults =
        L::MakeButton(card, "Defaults", "Reset to defaults", kTop, {-170.f, y - 56.f}, {320.f, 60.f}, L::kButtonQuiet);
    defaults.onClick.AddListener([r] {
        if (r) r->ResetToDefaults();
    });
    Back(card, sub, {170.f, y - 56.f}, 320.f);
    panel.AddComponent<FocusDefect>().goSelected = &first->gameObject();
    return panel;
}

}  // namespace

// Both buttons pass the options object to Open as the panel they were opened from. The SubPanel
// handles are taken from the finished panels, so the builders must have run first.
void BuildOptionsSubPanels(GameObject& canvas, GameObject& options, Engine::Button& controls, Engine::Button& comfort) {
    GameObject& controlsPanel = BuildControlsPanel(canvas);
    GameObject& comfortPanel = BuildComfortPanel(canvas);
    Engine::Ref<GameObject> opener(&options);
    Engine::Ref<SubPanel> controlsSub(controlsPanel.GetComponent<SubPanel>());
    Engine::Ref<SubPanel> comfortSub(comfortPanel.GetComponent<SubPanel>());
    controls.onClick.AddListener([opener, controlsSub] {
        if (controlsSub) controlsSub->Open(opener.get());
    });
    comfort.onClick.AddListener([opener, comfortSub] {
        if (comfortSub) comfortSub->Open(opener.get());
    });
    controlsPanel.SetActive(false);
    comfortPanel.SetActive(false);
}

}  // namespace Content
