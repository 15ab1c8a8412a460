/*
 * Builds flat symbols out of simple meshes and recolours named parts of board objects when the
 * player's options ask for it. Link indices and pair ranks pick shapes and colours from four-entry
 * tables, so objects given the same number get matching cues. The three components work once, in
 * Start, and read the options there, so a later change of option leaves objects that have already
 * started as they are. PadSymbolLook finds its pair's rank first, because both the symbol and the
 * safe colour depend on it.
 */
#include "content/templates/ColourSymbols.h"

#include <memory>

#include "content/templates/Shapes.h"
#include "engine/render/Renderer.h"
#include "game/elements/Teleporter.h"
#include "game/flow/PlayerOptions.h"
#include "game/level/MapGenerator.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

namespace {

std::shared_ptr<Engine::Material> SymbolLook(bool light) {
    static auto lightLook = LitLook("SymbolLight", {0.97f, 0.95f, 0.88f, 1.f}, {0.55f, 0.52f, 0.45f, 1.f});
    static auto darkLook = LitLook("SymbolDark", {0.07f, 0.05f, 0.05f, 1.f});
    return light ? lightLook : darkLook;
}

// The final false tells Shape to attach no MaterialAsignable, so the piece stays with its light or
// dark look instead of taking one from the theme.
void Piece(GameObject& parent, const char* mesh, bool light, Vector3 position, Vector3 scale, float yaw = 0.f) {
    GameObject& go = Shape(parent, "Piece", mesh, SymbolLook(light), position, scale, false);
    if (yaw != 0.f) go.transform().SetLocalRotation(Engine::EulerDegrees(0.f, yaw, 0.f));
}

}  // namespace

const char* SymbolName(SymbolShape shape) {
    switch (shape) {
        case SymbolShape::Disc: return "disc";
        case SymbolShape::Triangle: return "triangle";
        case SymbolShape::Square: return "square";
        case SymbolShape::Diamond: return "diamond";
        case SymbolShape::Cross: return "cross";
        case SymbolShape::Bars: return "bars";
    }
    return "?";
}

// The double modulo keeps negative numbers inside the table too: -1 % 4 is -1, plus 4 gives 3,
// which is Bars. Index 5 wraps to 1, Triangle.
SymbolShape KeySymbol(int linkIndex) {
    static const SymbolShape shapes[] = {SymbolShape::Disc, SymbolShape::Triangle, SymbolShape::Cross, SymbolShape::Bars};
    return shapes[((linkIndex % 4) + 4) % 4];
}

// Shapes repeat after four pairs: rank 4 wraps to 0 and gets Square again. The order differs from
// KeySymbol's, so a given number means another shape here.
SymbolShape PadSymbol(int rank) {
    static const SymbolShape shapes[] = {SymbolShape::Square, SymbolShape::Diamond, SymbolShape::Bars, SymbolShape::Cross};
    return shapes[((rank % 4) + 4) % 4];
}

GameObject& AddSymbol(GameObject& parent, SymbolShape shape, Vector3 position, float size, bool light) {
    GameObject& root = parent.world().CreateGameObject(std::string("Symbol_") + SymbolName(shape), &parent.transform());
    root.transform().SetLocalPosition(position);
    const float t = 0.02f;  // thickness
    switch (shape) {
        case SymbolShape::Disc: Piece(root, "Cylinder", light, {0.f, 0.f, 0.f}, {size, t, size}); break;
        case SymbolShape::Triangle:
            // A three-sided prism, pointing away from the viewer's side.
            Piece(root, "Prism3", light, {0.f, 0.f, 0.f}, {size * 1.15f, t, size * 1.15f}, 90.f);
            break;
        case SymbolShape::Square: Piece(root, "Box", light, {0.f, 0.f, 0.f}, {size * 0.8f, t, size * 0.8f}); break;
        // Turned by 45 degrees, the box reaches 0.68 × 1.414, about 0.96 of the width an unturned
        // box has at scale `size`.
        case SymbolShape::Diamond: Piece(root, "Box", light, {0.f, 0.f, 0.f}, {size * 0.68f, t, size * 0.68f}, 45.f); break;
        case SymbolShape::Cross:
            Piece(root, "Box", light, {0.f, 0.f, 0.f}, {size, t, size * 0.28f}, 45.f);
            Piece(root, "Box", light, {0.f, 0.f, 0.f}, {size, t, size * 0.28f}, -45.f);
            break;
        case SymbolShape::Bars:
            Piece(root, "Box", light, {0.f, 0.f, -size * 0.25f}, {size, t, size * 0.26f});
            Piece(root, "Box", light, {0.f, 0.f, size * 0.25f}, {size, t, size * 0.26f});
            break;
    }
    return root;
}

// Okabe and Ito's palette, chosen to stay apart for protanopia, deuteranopia
// and tritanopia alike.
Color SafeKeyColour(int linkIndex) {
    static const Color colours[] = {{0.00f, 0.45f, 0.70f, 1.f}, {0.90f, 0.62f, 0.00f, 1.f},
                                    {0.80f, 0.47f, 0.65f, 1.f}, {0.00f, 0.62f, 0.45f, 1.f}};
    return colours[((linkIndex % 4) + 4) % 4];
}

// Doors take the key's colour at three quarters strength: index 0 turns (0, 0.45, 0.70) into (0,
// 0.3375, 0.525).
Color SafeDoorColour(int linkIndex) {
    Color c = SafeKeyColour(linkIndex);
    return Color(c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, 1.f);
}

Color SafePadColour(int rank) {
    static const Color colours[] = {{0.84f, 0.37f, 0.00f, 1.f}, {0.34f, 0.71f, 0.91f, 1.f},
                                    {0.94f, 0.89f, 0.26f, 1.f}, {0.80f, 0.47f, 0.65f, 1.f}};
    return colours[((rank % 4) + 4) % 4];
}

// Parts match by the exact name of the renderer's object. A name that no renderer carries changes
// nothing, and a repeated one sets the same values again.
void SafePaletteLook::Start() {
    if (!Ashgrove::Core::PlayerOptions::ColourSafePalette()) return;
    for (auto* r : gameObject().GetComponentsInChildren<Engine::MeshRenderer>(true))
        for (const std::string& part : parts)
            if (r->gameObject().name() == part) {
                r->material().SetColor("_Color", colour);
                // Emission is replaced as well, so the part's earlier glow does not tint the new
                // colour.
                r->material().SetColor("_EmissionColor", Color(colour.r * 0.25f, colour.g * 0.25f, colour.b * 0.25f, 1.f));
            }
}

void HighContrastLook::Start() {
    if (!Ashgrove::Core::PlayerOptions::HighContrast()) return;
    for (auto* r : gameObject().GetComponentsInChildren<Engine::MeshRenderer>(true))
        for (const std::string& part : parts)
            if (r->gameObject().name() == part) {
                r->material().SetColor("_Color", colour);
                r->material().SetColor("_EmissionColor", Color(colour.r * 0.15f, colour.g * 0.15f, colour.b * 0.15f, 1.f));
            }
}

// Without a Teleporter on the same object, no symbol is added and rank() stays -1.
void PadSymbolLook::Start() {
    auto* pad = GetComponent<Teleporter>();
    if (!pad) return;
    // Pairs ranked by colour: both pads of a pair find the same rank.
    _rank = 0;
    if (MapGenerator::Get) {
        int i = 0;
        const Color c = pad->_localColor;
        for (const auto& [key, ends] : MapGenerator::Get->PairPositionsTable()) {
            (void)ends;
            Color k(key[0], key[1], key[2], 1.f);
            // The channel differences are summed and held against a small tolerance, so tiny float
            // differences still count as the same colour. A match at the third entry gives rank 2;
            // with no match the rank stays 0.
            if (std::abs(k.r - c.r) + std::abs(k.g - c.g) + std::abs(k.b - c.b) < 1e-4f) {
                _rank = i;
                break;
            }
            ++i;
        }
    }
    // Added before the option is checked, so the symbol shows with either palette.
    AddSymbol(gameObject(), PadSymbol(_rank), {0.f, 0.555f, 0.f}, 0.36f, false);
    if (!Ashgrove::Core::PlayerOptions::ColourSafePalette()) return;
    const Color safe = SafePadColour(_rank);
    // The symbol's own meshes are named "Piece", so the "Pad" test leaves them dark.
    for (auto* r : gameObject().GetComponentsInChildren<Engine::MeshRenderer>(true))
        if (r->gameObject().name() == "Pad") {
            r->material().SetColor("_Color", safe);
            r->material().SetColor("_EmissionColor", Color(safe.r * 0.6f, safe.g * 0.6f, safe.b * 0.6f, 1.f));
        }
}

}  // namespace Content
