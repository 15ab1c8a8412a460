#pragma once
// The building blocks of the menu scenes: a scaled canvas, the event system,
// boxes, labels and buttons in the game's warm candle colours, and the player
// of the interface's click.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace Engine {
class Button;
class EventSystem;
class Toggle;
class World;
}  // namespace Engine

namespace Ashgrove::Core {
class AudioSourcePlayer;
enum class SoundType;
}  // namespace Ashgrove::Core

namespace Content::Menu {

inline const Engine::Color kInk{0.98f, 0.94f, 0.86f, 1.f};
inline const Engine::Color kMutedInk{0.82f, 0.74f, 0.64f, 1.f};
inline const Engine::Color kWaxButton{0.93f, 0.62f, 0.32f, 1.f};
inline const Engine::Color kAshButton{0.36f, 0.30f, 0.34f, 0.92f};
inline const Engine::Color kPanel{0.10f, 0.07f, 0.09f, 0.62f};

// A screen canvas that scales with a 1280 × 720 reference.
Engine::GameObject& Canvas(Engine::World& world, const std::string& name, int sortingOrder = 0);
Engine::EventSystem& EventSystem(Engine::World& world);

// An element inside `parent` at an anchor (with its pivot on the anchor).
Engine::GameObject& Box(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                        Engine::Vector2 position, Engine::Vector2 size);
Engine::GameObject& Panel(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                          Engine::Vector2 position, Engine::Vector2 size, Engine::Color color = kPanel);
// A label that fills `parent`; it never takes clicks.
Engine::Text& Label(Engine::GameObject& parent, const std::string& name, const std::string& text, float size,
                    Engine::TextAnchor alignment, Engine::Color color = kInk, bool bold = false);

// The player of the interface's click: the "UiSounds" object's, made once per
// scene on first use.
Ashgrove::Core::AudioSourcePlayer& ClickPlayer(Engine::World& world);

// A rounded button with a caption (its "Text" child); a click plays the
// interface's click.
Engine::Button& Button(Engine::GameObject& parent, const std::string& name, const std::string& caption,
                       Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                       Engine::Color color = kWaxButton, float fontSize = 30.f);

// A mute switch for one sound type: ticked while that type is off.
Engine::Toggle& MuteToggle(Engine::GameObject& parent, const std::string& name, const std::string& caption,
                           Ashgrove::Core::SoundType type, Engine::Vector2 anchor, Engine::Vector2 position);

}  // namespace Content::Menu
