/*
 * Turns a level's colour map into the board the rules play on, and writes text boards as colour
 * maps. Map text is parsed into coloured cells, the legend finds the row of each colour, and a
 * small table gives that row's prefab its feature and value; the filled spec then becomes a Board.
 * The lookups by level number and by level settings end in that same conversion and report failure
 * through nullopt and an optional error text. The way back picks its colours from the same legend,
 * apart from three extra pad colours.
 */
#include "game/rules/level/LevelBoard.h"

#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/resources/Resources.h"
#include "game/level/LevelAssets.h"

namespace Ashgrove::Rules {

namespace {

struct NamedTraits {
    const char* prefab;
    TemplateTraits traits;
};
// Walls and holes are absent: blocking comes from the legend row, not from here. A door and its
// key share a value, 0 for the A pair and 1 for the B pair, and that value links them.
constexpr std::array<NamedTraits, 9> kTemplates{{
    {"IceGround", {Feature::Ice, 0}},
    {"Teleporter", {Feature::Pad, 0}},
    {"End", {Feature::End, 0}},
    {"WaxPiece", {Feature::Piece, 1}},
    {"WaxPiece2", {Feature::Piece, 2}},
    {"DoorA", {Feature::Door, 0}},
    {"KeyA", {Feature::Key, 0}},
    {"DoorB", {Feature::Door, 1}},
    {"KeyB", {Feature::Key, 1}},
}};

// The extra pad colours of text boards: unlike any legend row of the game.
constexpr std::array<std::array<float, 3>, 3> kPadColours{{{0.5019608f, 0.f, 1.f}, {0.f, 0.5019608f, 0.5019608f},
                                                           {0.5019608f, 0.5019608f, 0.f}}};

// Alpha is not written, so it cannot tell two cells apart.
std::string CellText(const Engine::Color& c) {
    return FormatColorComponent(c.r) + "-" + FormatColorComponent(c.g) + "-" + FormatColorComponent(c.b);
}

}  // namespace

// The whole name must match, so "WaxPiece2" is not taken for "WaxPiece". Nullopt means the prefab
// has no feature of its own.
std::optional<TemplateTraits> TraitsOfTemplate(std::string_view prefab) {
    for (const auto& t : kTemplates)
        if (prefab == t.prefab) return t.traits;
    return std::nullopt;
}

Board BoardFromColorMap(const ColorMapData& map, const MapGeneratorSettings& legend, int parts) {
    BoardSpec spec;
    spec.width = map.columns;
    spec.height = map.rows;
    spec.parts = parts;
    spec.padsKnowTheirEnd = std::fabs(legend.Teleporter().Offset() - -0.5f) < 1e-5f;
    // Negative counts become 0 before the cast, since -1 as size_t would be a huge number. Each
    // factor is widened first, so the product is not computed in int.
    spec.cells.resize(static_cast<size_t>(std::max(0, map.rows)) * static_cast<size_t>(std::max(0, map.columns)));
    // Pads pair by exact colour.
    std::map<std::array<float, 3>, int> padColours;
    for (size_t i = 0; i < spec.cells.size() && i < map.colors.size(); ++i) {
        const Engine::Color& colour = map.colors[i];
        const ColorPrefabRelation& rel = legend.GetPrefab(colour);
        CellSpec& cell = spec.cells[i];
        // Set before the empty check, so an obstacle row that counts as empty still blocks.
        cell.blocked = rel.IsObstacle();
        if (rel.IsEmpty()) continue;
        cell.start = rel.Entity() == MapEntity::startFlag;
        std::optional<TemplateTraits> traits = TraitsOfTemplate(rel.Prefab());
        // The object's own traits win. Only an object without any, standing on ground, takes those
        // of the ground prefab: on a legend whose ground is IceGround such a cell is ice.
        if (!traits && rel.UseGround()) traits = TraitsOfTemplate(legend.Ground().Prefab());
        if (!traits) continue;
        cell.feature = traits->feature;
        cell.value = traits->value;
        if (cell.feature == Feature::Pad) {
            // The size is read before the insertion, so the first pad colour gets 0 and the next
            // new one 1; a colour seen before keeps its number. This replaces the 0 from the
            // table, and cells with equal numbers belong together.
            auto [it, fresh] = padColours.try_emplace({colour.r, colour.g, colour.b}, static_cast<int>(padColours.size()));
            cell.value = it->second;
        }
    }
    return Board(std::move(spec));
}

std::optional<Board> BoardForLevel(const LevelSettings& level, std::string* error,
                                   const std::optional<std::string>& mapText) {
    // Callers may pass a null error pointer; the reason is then dropped.
    auto fail = [&](std::string why) -> std::optional<Board> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!level.MapSettings()) return fail("level " + level.MapName() + " has no map settings");
    // A mapText that is set, even to an empty string, is used instead of the resource.
    std::optional<std::string> text = mapText ? mapText : Engine::Resources::LoadText(level.MapName());
    if (!text) return fail("the colour map \"" + level.MapName() + "\" does not exist");
    const ColorMapData map = ParseColorMap(*text);
    if (map.rows <= 0 || map.columns <= 0) return fail("the colour map \"" + level.MapName() + "\" holds no cell");
    // An exception thrown while the board is built becomes the error text here; direct callers of
    // BoardFromColorMap get the exception itself.
    try {
        return BoardFromColorMap(map, *level.MapSettings());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

std::optional<Board> BoardForLevel(int number, std::string* error, const std::optional<std::string>& mapText) {
    const LevelSettings* level = LevelAssets::Shipped().FindLevel(number);
    if (!level) {
        if (error) *error = "there is no level " + std::to_string(number);
        return std::nullopt;
    }
    return BoardForLevel(*level, error, mapText);
}

std::string ColorMapTextFromRows(const std::vector<std::string>& rows, const MapGeneratorSettings& legend) {
    // Ground and teleporter are tried before the list, and the first match wins. The pointer leads
    // into the legend and is used only while the legend is alive.
    auto byPrefab = [&](const char* prefab) -> const ColorPrefabRelation* {
        if (legend.Ground().Prefab() == prefab) return &legend.Ground();
        if (legend.Teleporter().Prefab() == prefab) return &legend.Teleporter();
        for (const auto& row : legend.Prefabs())
            if (row.Prefab() == prefab) return &row;
        return nullptr;
    };
    auto byEntity = [&](MapEntity e) -> const ColorPrefabRelation* {
        for (const auto& row : legend.Prefabs())
            if (row.Entity() == e) return &row;
        return nullptr;
    };
    auto colourOf = [&](char c) -> std::string {
        const ColorPrefabRelation* rel = nullptr;
        switch (c) {
            case '.': rel = &legend.Ground(); break;
            case '#': rel = byPrefab("Wall"); break;
            case 'O': rel = byEntity(MapEntity::hole); break;
            case 'S': rel = byEntity(MapEntity::startFlag); break;
            case 'E': rel = byPrefab("End"); break;
            case '~': rel = byPrefab("IceGround"); break;
            case 'a': rel = byPrefab("KeyA"); break;
            case 'b': rel = byPrefab("KeyB"); break;
            case 'A': rel = byPrefab("DoorA"); break;
            case 'B': rel = byPrefab("DoorB"); break;
            case '1': rel = byPrefab("WaxPiece"); break;
            case '2': rel = byPrefab("WaxPiece2"); break;
            case 'p': rel = &legend.Teleporter(); break;
            case 'q':
            case 'r':
            case 't': {
                // These colours bypass the legend. They differ from one another, which keeps the
                // three kinds of pad apart when pads are paired by exact colour.
                const auto& k = kPadColours[c == 'q' ? 0 : c == 'r' ? 1 : 2];
                return CellText(Engine::Color(k[0], k[1], k[2], 1.f));
            }
        }
        // Reached by an unknown character and also by a known one whose row this legend lacks.
        if (!rel) throw std::invalid_argument(std::string("the legend has no row for board character '") + c + "'");
        return CellText(rel->Color());
    };
    std::string out;
    for (size_t z = 0; z < rows.size(); ++z) {
        for (size_t x = 0; x < rows[z].size(); ++x) {
            if (x) out += ',';
            out += colourOf(rows[z][x]);
        }
        // The newline goes between rows only, so {"S.", "#E"} gives two lines of two cells with
        // nothing after the last.
        if (z + 1 < rows.size()) out += '\n';
    }
    return out;
}

}  // namespace Ashgrove::Rules
