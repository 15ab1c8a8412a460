// The description of the menu action set: seven button actions in the
// television, desktop, web and phone layouts.
#include "game/input/UiInput.h"

// Supplies the JSON that the UiInput constructor parses and then searches by name. All four maps
// must be here with all seven of their actions, or the constructor throws, so a renamed map or
// action has to change in the constructor's BindSlot lists too. The order of the actions here does
// not decide which accessor returns which one: BindSlot looks each up by name and stores it at the
// position given by its own list. A binding names its action by text as well, so renaming an
// action means renaming it in the bindings of the same map.
std::string_view UiInput::AssetText() {
    // The desktop map has 22 bindings. The web map is the same without the U key, 21, and the
    // phone map is the web map without its six keyboard bindings, 15. Keep keys out of "UiMobile":
    // the injecter hears the desktop keyboard beside it, so a key bound in both would count twice.
    // Back has no key in any map, since Escape belongs to Start. In "UiTvOs" Back has no binding
    // at all, yet it must stay listed because BindSlot looks it up. That map also steers by the
    // left stick alone and puts Start on the west button.
    static const char* const text = R"json(
{
  "name": "UiInput",
  "maps": [
    {
      "name": "UiTvOs",
      "actions": [
        {"name": "Submit", "type": "Button", "expectedControlType": "Button"},
        {"name": "Start", "type": "Button", "expectedControlType": "Button"},
        {"name": "Right", "type": "Button", "expectedControlType": "Button"},
        {"name": "Left", "type": "Button", "expectedControlType": "Button"},
        {"name": "Up", "type": "Button", "expectedControlType": "Button"},
        {"name": "Down", "type": "Button", "expectedControlType": "Button"},
        {"name": "Back", "type": "Button", "expectedControlType": "Button"}
      ],
      "bindings": [
        {"path": "<Gamepad>/buttonSouth", "action": "Submit"},
        {"path": "<Gamepad>/buttonWest", "action": "Start"},
        {"path": "<Gamepad>/leftStick/right", "action": "Right"},
        {"path": "<Gamepad>/leftStick/left", "action": "Left"},
        {"path": "<Gamepad>/leftStick/up", "action": "Up"},
        {"path": "<Gamepad>/leftStick/down", "action": "Down"}
      ]
    },
    {
      "name": "UiWindows/Editor",
      "actions": [
        {"name": "Submit", "type": "Button", "expectedControlType": "Button"},
        {"name": "Start", "type": "Button", "expectedControlType": "Button"},
        {"name": "Back", "type": "Button", "expectedControlType": "Button"},
        {"name": "Right", "type": "Button", "expectedControlType": "Button"},
        {"name": "Left", "type": "Button", "expectedControlType": "Button"},
        {"name": "UP", "type": "Button", "expectedControlType": "Button"},
        {"name": "Down", "type": "Button", "expectedControlType": "Button"}
      ],
      "bindings": [
        {"path": "<Gamepad>/buttonSouth", "action": "Submit"},
        {"path": "<Keyboard>/enter", "action": "Submit"},
        {"path": "<Keyboard>/escape", "action": "Start"},
        {"path": "<Gamepad>/start", "action": "Start"},
        {"path": "<Gamepad>/buttonEast", "action": "Back"},
        {"path": "<Keyboard>/rightArrow", "action": "Right"},
        {"path": "<Gamepad>/rightStick/right", "action": "Right"},
        {"path": "<Gamepad>/leftStick/right", "action": "Right"},
        {"path": "<Gamepad>/dpad/right", "action": "Right"},
        {"path": "<Keyboard>/leftArrow", "action": "Left"},
        {"path": "<Gamepad>/rightStick/left", "action": "Left"},
        {"path": "<Gamepad>/leftStick/left", "action": "Left"},
        {"path": "<Gamepad>/dpad/left", "action": "Left"},
        {"path": "<Keyboard>/upArrow", "action": "UP"},
        {"path": "<Gamepad>/rightStick/up", "action": "UP"},
        {"path": "<Gamepad>/leftStick/up", "action": "UP"},
        {"path": "<Gamepad>/dpad/up", "action": "UP"},
        {"path": "<Keyboard>/u", "action": "UP"},
        {"path": "<Keyboard>/downArrow", "action": "Down"},
        {"path": "<Gamepad>/rightStick/down", "action": "Down"},
        {"path": "<Gamepad>/leftStick/down", "action": "Down"},
        {"path": "<Gamepad>/dpad/down", "action": "Down"}
      ]
    },
    {
      "name": "UiWebgl",
      "actions": [
        {"name": "Submit", "type": "Button", "expectedControlType": "Button"},
        {"name": "Start", "type": "Button", "expectedControlType": "Button"},
        {"name": "Back", "type": "Button", "expectedControlType": "Button"},
        {"name": "Right", "type": "Button", "expectedControlType": "Button"},
        {"name": "Left", "type": "Button", "expectedControlType": "Button"},
        {"name": "UP", "type": "Button", "expectedControlType": "Button"},
        {"name": "Down", "type": "Button", "expectedControlType": "Button"}
      ],
      "bindings": [
        {"path": "<Gamepad>/buttonSouth", "action": "Submit"},
        {"path": "<Keyboard>/enter", "action": "Submit"},
        {"path": "<Keyboard>/escape", "action": "Start"},
        {"path": "<Gamepad>/start", "action": "Start"},
        {"path": "<Gamepad>/buttonEast", "action": "Back"},
        {"path": "<Keyboard>/rightArrow", "action": "Right"},
        {"path": "<Gamepad>/rightStick/right", "action": "Right"},
        {"path": "<Gamepad>/leftStick/right", "action": "Right"},
        {"path": "<Gamepad>/dpad/right", "action": "Right"},
        {"path": "<Keyboard>/leftArrow", "action": "Left"},
        {"path": "<Gamepad>/rightStick/left", "action": "Left"},
        {"path": "<Gamepad>/leftStick/left", "action": "Left"},
        {"path": "<Gamepad>/dpad/left", "action": "Left"},
        {"path": "<Keyboard>/upArrow", "action": "UP"},
        {"path": "<Gamepad>/rightStick/up", "action": "UP"},
        {"path": "<Gamepad>/leftStick/up", "action": "UP"},
        {"path": "<Gamepad>/dpad/up", "action": "UP"},
        {"path": "<Keyboard>/downArrow", "action": "Down"},
        {"path": "<Gamepad>/rightStick/down", "action": "Down"},
        {"path": "<Gamepad>/leftStick/down", "action": "Down"},
        {"path": "<Gamepad>/dpad/down", "action": "Down"}
      ]
    },
    {
      "name": "UiMobile",
      "actions": [
        {"name": "Submit", "type": "Button", "expectedControlType": "Button"},
        {"name": "Start", "type": "Button", "expectedControlType": "Button"},
        {"name": "Back", "type": "Button", "expectedControlType": "Button"},
        {"name": "Right", "type": "Button", "expectedControlType": "Button"},
        {"name": "Left", "type": "Button", "expectedControlType": "Button"},
        {"name": "UP", "type": "Button", "expectedControlType": "Button"},
        {"name": "Down", "type": "Button", "expectedControlType": "Button"}
      ],
      "bindings": [
        {"path": "<Gamepad>/buttonSouth", "action": "Submit"},
        {"path": "<Gamepad>/start", "action": "Start"},
        {"path": "<Gamepad>/buttonEast", "action": "Back"},
        {"path": "<Gamepad>/rightStick/right", "action": "Right"},
        {"path": "<Gamepad>/leftStick/right", "action": "Right"},
        {"path": "<Gamepad>/dpad/right", "action": "Right"},
        {"path": "<Gamepad>/rightStick/left", "action": "Left"},
        {"path": "<Gamepad>/leftStick/left", "action": "Left"},
        {"path": "<Gamepad>/dpad/left", "action": "Left"},
        {"path": "<Gamepad>/rightStick/up", "action": "UP"},
        {"path": "<Gamepad>/leftStick/up", "action": "UP"},
        {"path": "<Gamepad>/dpad/up", "action": "UP"},
        {"path": "<Gamepad>/rightStick/down", "action": "Down"},
        {"path": "<Gamepad>/leftStick/down", "action": "Down"},
        {"path": "<Gamepad>/dpad/down", "action": "Down"}
      ]
    }
  ],
  "controlSchemes": []
})json";
    // The view is made from a plain pointer, so its length is found by scanning to the terminating
    // zero; a zero character inside the text would cut it short. The literal lives as long as the
    // program, so the view never dangles and nobody has to free or copy it. It begins with the
    // line break that follows the opening parenthesis, which JSON allows as white space. Inside
    // the raw literal quotes need no escaping, and only the closing parenthesis with its json
    // delimiter and quote ends it.
    return text;
}
