// The description of the player's action set: the avatar's "Move" in the
// phone, web and television layouts, and the two control schemes.
#include "game/input/PlayerInputActions.h"

// Both constructors begin with this text, and several of its names are repeated in code. Renaming
// a map or its "Move" action makes construction throw, and renaming a control scheme makes the
// matching scheme accessor throw. AssetTextWith also depends on the composite name "WASD" and on
// its lower-case parts "up", "down", "left" and "right": with the composite renamed, the player's
// chosen keys would be ignored without an error. Each row's "groups" value ties it to the scheme
// with the same "bindingGroup", so those two have to change together.
std::string_view PlayerInputActions::AssetText() {
    // A composite row is followed by its four parts, and order matters: a part moved below another
    // composite would belong to that one. "WASD" occurs in "Player" and "PlayerWeb", so chosen
    // keys take effect in both, while "Arrows" keeps its fixed keys. The maps are not
    // interchangeable: in "PlayerWeb" and "PlayerTVOs" the "up" part of a stick reads the stick's
    // down direction, in "Player" its up direction. Everything between the raw string marks is
    // data, so a C++ comment there would become part of the JSON and make the parser in
    // AssetTextWith throw.
    static const char* const text = R"json(
{
  "name": "PlayerInputActions",
  "maps": [
    {
      "name": "Player",
      "actions": [
        {"name": "Move", "type": "Value"}
      ],
      "bindings": [
        {"name": "TouchDash", "path": "2DVector(mode=1)", "action": "Move", "isComposite": true},
        {"name": "Up", "path": "<Touchscreen>/touch0/delta/y", "groups": "Touch", "action": "Move", "isPartOfComposite": true},
        {"name": "Down", "path": "<Touchscreen>/touch0/delta/y", "groups": "Touch", "action": "Move", "isPartOfComposite": true},
        {"name": "left", "path": "<Touchscreen>/touch0/delta/x", "groups": "Touch", "action": "Move", "isPartOfComposite": true},
        {"name": "Right", "path": "<Touchscreen>/touch0/delta/x", "groups": "Touch", "action": "Move", "isPartOfComposite": true},
        {"name": "WASD", "path": "2DVector", "action": "Move", "isComposite": true},
        {"name": "up", "path": "<Keyboard>/w", "groups": "MoseKeyboard", "action": "Move", "isPartOfComposite": true},
        {"name": "down", "path": "<Keyboard>/s", "groups": "MoseKeyboard", "action": "Move", "isPartOfComposite": true},
        {"name": "left", "path": "<Keyboard>/a", "groups": "MoseKeyboard", "action": "Move", "isPartOfComposite": true},
        {"name": "right", "path": "<Keyboard>/d", "groups": "MoseKeyboard", "action": "Move", "isPartOfComposite": true},
        {"name": "ControlGamePad", "path": "2DVector", "action": "Move", "isComposite": true},
        {"name": "up", "path": "<Gamepad>/dpad/up", "action": "Move", "isPartOfComposite": true},
        {"name": "down", "path": "<Gamepad>/dpad/down", "groups": "Touch", "action": "Move", "isPartOfComposite": true},
        {"name": "left", "path": "<Gamepad>/dpad/left", "action": "Move", "isPartOfComposite": true},
        {"name": "right", "path": "<Gamepad>/dpad/right", "action": "Move", "isPartOfComposite": true},
        {"name": "ControlJoystick", "path": "2DVector", "action": "Move", "isComposite": true},
        {"name": "up", "path": "<Gamepad>/leftStick/up", "action": "Move", "isPartOfComposite": true},
        {"name": "down", "path": "<Gamepad>/leftStick/down", "action": "Move", "isPartOfComposite": true},
        {"name": "left", "path": "<Gamepad>/leftStick/left", "action": "Move", "isPartOfComposite": true},
        {"name": "right", "path": "<Gamepad>/leftStick/right", "action": "Move", "isPartOfComposite": true},
        {"name": "2D Vector", "path": "2DVector", "action": "Move", "isComposite": true},
        {"name": "up", "path": "<Joystick>/stick/up", "action": "Move", "isPartOfComposite": true},
        {"name": "down", "path": "<Joystick>/stick/down", "action": "Move", "isPartOfComposite": true},
        {"name": "left", "path": "<Joystick>/stick/left", "action": "Move", "isPartOfComposite": true},
        {"name": "right", "path": "<Joystick>/stick/right", "action": "Move", "isPartOfComposite": true},
        {"name": "Touch", "path": "2DVector", "action": "Move", "isComposite": true},
        {"name": "up", "path": "<Touchscreen>/delta/x", "groups": "Touch", "action": "Move", "isPartOfComposite": true},
        {"name": "down", "path": "<Touchscreen>/delta/x", "groups": "Touch", "action": "Move", "isPartOfComposite": true},
        {"name": "left", "path": "", "groups": "Touch", "action": "Move", "isPartOfComposite": true},
        {"name": "right", "path": "", "action": "Move", "isPartOfComposite": true},
        {"name": "Arrows", "path": "2DVector", "action": "Move", "isComposite": true},
        {"name": "up", "path": "<Keyboard>/upArrow", "action": "Move", "isPartOfComposite": true},
        {"name": "down", "path": "<Keyboard>/downArrow", "action": "Move", "isPartOfComposite": true},
        {"name": "left", "path": "<Keyboard>/leftArrow", "action": "Move", "isPartOfComposite": true},
        {"name": "right", "path": "<Keyboard>/rightArrow", "action": "Move", "isPartOfComposite": true}
      ]
    },
    {
      "name": "PlayerWeb",
      "actions": [
        {"name": "Move", "type": "Value"}
      ],
      "bindings": [
        {"name": "ControlJoystick", "path": "2DVector", "action": "Move", "isComposite": true},
        {"name": "up", "path": "<Gamepad>/leftStick/down", "action": "Move", "isPartOfComposite": true},
        {"name": "down", "path": "<Gamepad>/leftStick/up", "action": "Move", "isPartOfComposite": true},
        {"name": "left", "path": "<Gamepad>/leftStick/left", "action": "Move", "isPartOfComposite": true},
        {"name": "right", "path": "<Gamepad>/leftStick/right", "action": "Move", "isPartOfComposite": true},
        {"name": "WASD", "path": "2DVector", "action": "Move", "isComposite": true},
        {"name": "up", "path": "<Keyboard>/w", "groups": "MoseKeyboard", "action": "Move", "isPartOfComposite": true},
        {"name": "down", "path": "<Keyboard>/s", "groups": "MoseKeyboard", "action": "Move", "isPartOfComposite": true},
        {"name": "left", "path": "<Keyboard>/a", "groups": "MoseKeyboard", "action": "Move", "isPartOfComposite": true},
        {"name": "right", "path": "<Keyboard>/d", "groups": "MoseKeyboard", "action": "Move", "isPartOfComposite": true},
        {"name": "ControlJoystick", "path": "2DVector", "action": "Move", "isComposite": true},
        {"name": "up", "path": "<Gamepad>/rightStick/down", "action": "Move", "isPartOfComposite": true},
        {"name": "down", "path": "<Gamepad>/rightStick/up", "action": "Move", "isPartOfComposite": true},
        {"name": "left", "path": "<Gamepad>/rightStick/left", "action": "Move", "isPartOfComposite": true},
        {"name": "right", "path": "<Gamepad>/rightStick/right", "action": "Move", "isPartOfComposite": true},
        {"name": "ControlDpad", "path": "2DVector", "action": "Move", "isComposite": true},
        {"name": "up", "path": "<Gamepad>/dpad/up", "action": "Move", "isPartOfComposite": true},
        {"name": "down", "path": "<Gamepad>/dpad/down", "action": "Move", "isPartOfComposite": true},
        {"name": "left", "path": "<Gamepad>/dpad/left", "action": "Move", "isPartOfComposite": true},
        {"name": "right", "path": "<Gamepad>/dpad/right", "action": "Move", "isPartOfComposite": true},
        {"name": "Arrows", "path": "2DVector", "action": "Move", "isComposite": true},
        {"name": "up", "path": "<Keyboard>/upArrow", "action": "Move", "isPartOfComposite": true},
        {"name": "down", "path": "<Keyboard>/downArrow", "action": "Move", "isPartOfComposite": true},
        {"name": "left", "path": "<Keyboard>/leftArrow", "action": "Move", "isPartOfComposite": true},
        {"name": "right", "path": "<Keyboard>/rightArrow", "action": "Move", "isPartOfComposite": true}
      ]
    },
    {
      "name": "PlayerTVOs",
      "actions": [
        {"name": "Move", "type": "Value"}
      ],
      "bindings": [
        {"name": "ControlJoystick", "path": "2DVector", "action": "Move", "isComposite": true},
        {"name": "up", "path": "<Gamepad>/leftStick/down", "action": "Move", "isPartOfComposite": true},
        {"name": "down", "path": "<Gamepad>/leftStick/up", "action": "Move", "isPartOfComposite": true},
        {"name": "left", "path": "<Gamepad>/leftStick/left", "action": "Move", "isPartOfComposite": true},
        {"name": "right", "path": "<Gamepad>/leftStick/right", "action": "Move", "isPartOfComposite": true}
      ]
    }
  ],
  "controlSchemes": [
    {"name": "MoseKeyboard", "bindingGroup": "MoseKeyboard", "devices": [{"devicePath": "<Keyboard>", "isOptional": false, "isOR": false}]},
    {"name": "Touch", "bindingGroup": "Touch", "devices": [{"devicePath": "<Touchscreen>", "isOptional": false, "isOR": false}]}
  ]
})json";
    // The pointer converts to a string_view whose length is counted up to the terminating zero at
    // each call; no characters are copied. Callers can keep the view for the whole run, because
    // string literals have static storage. AssetTextWith parses this into a separate JSON value
    // and changes only that, so the text stays as written: after a set was built with "i" for
    // MoveUp, a set built without bindings still gets "<Keyboard>/w".
    return text;
}
