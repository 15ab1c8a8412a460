#pragma once
// Colour is never the only cue: every key and its door, and both pads of a
// pair, carry the same symbol, a shape of its own per colour. With the
// colour-safe palette on, keys, doors and pads also take colours chosen to
// stay apart under the common colour-vision deficiencies.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Content {

enum class SymbolShape { Disc, Triangle, Square, Diamond, Cross, Bars };
inline constexpr int kSymbolShapeCount = 6;
const char* SymbolName(SymbolShape shape);

// Keys and doors of link index i; pads of the pair ranked r (pairs ordered by
// colour, the same for both pads of a pair).
SymbolShape KeySymbol(int linkIndex);
SymbolShape PadSymbol(int rank);

// A flat symbol lying face up at `position` under `parent`, `size` across.
Engine::GameObject& AddSymbol(Engine::GameObject& parent, SymbolShape shape, Engine::Vector3 position, float size,
                              bool light);

// The colour-safe palette: keys and doors by link index, pads by pair rank.
Engine::Color SafeKeyColour(int linkIndex);
Engine::Color SafeDoorColour(int linkIndex);
Engine::Color SafePadColour(int rank);

// On a key or door: with the colour-safe palette on, recolours the named
// parts once the theme has dressed them.
class SafePaletteLook : public Engine::Component {
public:
    Engine::Color colour{1.f};
    std::vector<std::string> parts;
    void Start() override;
};

// On a board tile: with the high-contrast board on, recolours the named parts
// so walkable ground, walls, ice and the start stand far apart in lightness.
class HighContrastLook : public Engine::Component {
public:
    Engine::Color colour{1.f};
    std::vector<std::string> parts;
    void Start() override;
};
// The high-contrast board's colours.
inline const Engine::Color kContrastGround{0.93f, 0.91f, 0.86f, 1.f};
inline const Engine::Color kContrastStart{1.f, 0.82f, 0.20f, 1.f};
inline const Engine::Color kContrastWall{0.10f, 0.08f, 0.09f, 1.f};
inline const Engine::Color kContrastIce{0.40f, 0.80f, 1.f, 0.9f};

// On a teleporter pad: puts the pair's symbol on the pad, and with the
// colour-safe palette on gives the pad the pair's safe colour.
class PadSymbolLook : public Engine::Component {
public:
    void Start() override;
    int rank() const { return _rank; }

private:
    int _rank = -1;
};

}  // namespace Content
