#pragma once
// The look of every menu: a candle-lit palette, soft rounded panels, warm
// buttons, check boxes, sliders and stars, built the same way everywhere.
// The title screens ("MainMenu", "LevelsMenu") keep a lighter look of their
// own: plates, one-line labels and clicking buttons.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Engine {
class EventSystem;
class World;
}  // namespace Engine

namespace Ashgrove::Core {
class AudioSourcePlayer;
enum class SoundType;
}  // namespace Ashgrove::Core

namespace Content::MenuLook {

inline const Engine::Color kShade{0.04f, 0.02f, 0.03f, 0.62f};
inline const Engine::Color kPanel{0.20f, 0.12f, 0.10f, 0.96f};
inline const Engine::Color kPanelEdge{0.95f, 0.66f, 0.33f, 0.55f};
inline const Engine::Color kButton{0.85f, 0.52f, 0.24f, 1.f};
inline const Engine::Color kButtonQuiet{0.42f, 0.27f, 0.20f, 1.f};
inline const Engine::Color kText{1.f, 0.95f, 0.86f, 1.f};
inline const Engine::Color kMuted{0.86f, 0.74f, 0.60f, 1.f};
inline const Engine::Color kTrack{0.12f, 0.07f, 0.06f, 1.f};
inline const Engine::Color kGold{1.f, 0.80f, 0.34f, 1.f};
inline const Engine::Color kStarEmpty{0.35f, 0.24f, 0.20f, 1.f};

// The title screens' palette.
inline const Engine::Color kInk{0.98f, 0.94f, 0.86f, 1.f};
inline const Engine::Color kMutedInk{0.82f, 0.74f, 0.64f, 1.f};
inline const Engine::Color kWaxButton{0.93f, 0.62f, 0.32f, 1.f};
inline const Engine::Color kAshButton{0.36f, 0.30f, 0.34f, 0.92f};
inline const Engine::Color kPlate{0.10f, 0.07f, 0.09f, 0.62f};

// A screen canvas that scales with a 1280 × 720 reference, matching the
// screen's width or height, whichever keeps the whole reference on screen.
Engine::GameObject& Canvas(Engine::World& world, const std::string& name, int sortingOrder = 0);
Engine::EventSystem& EventSystem(Engine::World& world);

// A child with a rect transform anchored at `anchor` (its pivot too).
Engine::GameObject& Rect(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                         Engine::Vector2 position, Engine::Vector2 size);
// The same with a pivot of its own, for elements placed by their centre.
Engine::GameObject& Rect(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                         Engine::Vector2 pivot, Engine::Vector2 position, Engine::Vector2 size);
// A child that covers its parent.
Engine::GameObject& Fill(Engine::GameObject& parent, const std::string& name);
Engine::Image& Rounded(Engine::GameObject& go, Engine::Color colour, float radius);
// A label covering `parent`.
Engine::Text& Label(Engine::GameObject& parent, const std::string& text, float size,
                    Engine::TextAnchor align = Engine::TextAnchor::MiddleCenter, bool bold = false,
                    Engine::Color colour = kText);
// A centred panel with a dim backdrop over the whole screen behind it; the
// backdrop object is returned (it is the one shown and hidden).
Engine::GameObject& Panel(Engine::GameObject& canvas, const std::string& name, Engine::Vector2 size,
                          const std::string& title, Engine::GameObject** body = nullptr);
Engine::Button& MakeButton(Engine::GameObject& parent, const std::string& name, const std::string& caption,
                           Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                           Engine::Color colour = kButton, float fontSize = 28.f);
Engine::Toggle& MakeToggle(Engine::GameObject& parent, const std::string& name, const std::string& caption,
                           Engine::Vector2 position, float width);
Engine::Slider& MakeSlider(Engine::GameObject& parent, const std::string& name, const std::string& caption,
                           Engine::Vector2 position, float width);
// A star shape; `fill` is the inner image that sweeps in.
Engine::Image& Star(Engine::GameObject& go, Engine::Color colour);

// A rounded plate at an anchor that never takes clicks.
Engine::GameObject& Plate(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                          Engine::Vector2 position, Engine::Vector2 size, Engine::Color colour = kPlate);
// A label covering `parent` that keeps to one line.
Engine::Text& Line(Engine::GameObject& parent, const std::string& text, float size, Engine::TextAnchor align,
                   Engine::Color colour = kInk, bool bold = false);
// The player of the interface's click: the "UiSounds" object's, made once per
// scene on first use.
Ashgrove::Core::AudioSourcePlayer& ClickPlayer(Engine::World& world);
// A title screen button with a one-line caption (its "Text" child); a click
// plays the interface's click.
Engine::Button& ClickButton(Engine::GameObject& parent, const std::string& name, const std::string& caption,
                            Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                            Engine::Color colour = kWaxButton, float fontSize = 30.f);
// A mute switch for one sound type: ticked while that type is off.
Engine::Toggle& MuteToggle(Engine::GameObject& parent, const std::string& name, const std::string& caption,
                           Ashgrove::Core::SoundType type, Engine::Vector2 anchor, Engine::Vector2 position);

}  // namespace Content::MenuLook
