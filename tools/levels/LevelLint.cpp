/*
 * Looks for faults in a level's colour map before anyone plays it, and for loops in the order of
 * levels. LintLevelMap first makes sure the map is a full rectangle and returns at once if not,
 * since the later steps index it by row and column. It then looks each colour up in the legend,
 * gathers flags, pads, keys and doors in one pass, and floods the walkable tiles from the start.
 * Last, LintRules builds the board of the rules and warns of what only they can tell. Findings
 * collect in one LintResult.
 */
#include "tools/levels/LevelLint.h"

#include <array>
#include <optional>
#include <map>
#include <queue>
#include <set>

#include "engine/core/Log.h"
#include "game/level/LevelAssets.h"
#include "game/rules/Direction.h"
#include "game/rules/level/LevelBoard.h"

namespace {

// `rel` points at the legend's own entry and is not owned, so the legend must outlive the grid.
// The colour is kept beside it because pads find their twin by colour.
struct Cell {
    const ColorPrefabRelation* rel = nullptr;
    Engine::Color color{0.f};
};

std::string At(int x, int z) { return "(" + std::to_string(x) + ", " + std::to_string(z) + ")"; }

// A door blocks only until its key comes, so it counts as open ground when
// asking whether the walkable area is closed and whether the end is reachable.
bool Passable(const ColorPrefabRelation& rel) { return !rel.IsObstacle() || rel.Entity() == MapEntity::door; }

// "KeyA" pairs with "DoorA": the letters after the kind name the pair.
std::string PairLetter(const std::string& prefab, const std::string& kind) {
    // rfind with position 0 tests for a prefix: "KeyA" with "Key" gives "A". A name without the
    // prefix comes back whole, so it can match only the same whole name on the other side.
    return prefab.rfind(kind, 0) == 0 ? prefab.substr(kind.size()) : prefab;
}

// Names the side the child comes from, which is opposite to the way it moves.
const char* DirectionName(Ashgrove::Rules::Direction d) {
    switch (d) {
        case Ashgrove::Rules::Direction::Up: return "from below (moving up)";
        case Ashgrove::Rules::Direction::Down: return "from above (moving down)";
        case Ashgrove::Rules::Direction::Left: return "from the right (moving left)";
        case Ashgrove::Rules::Direction::Right: return "from the left (moving right)";
    }
    return "";
}

// What the rules see on the board: pads that land the child inside a
// blocking tile, doors that no key will ever open.
void LintRules(const ColorMapData& map, const MapGeneratorSettings& legend, const std::vector<Cell>* grid,
               LintResult& r) {
    using namespace Ashgrove::Rules;
    if (!grid) return;
    std::optional<Board> board;
    {
        Engine::LogCapture quiet;
        try {
            // A board the rules refuse becomes an error in the result, and the checks below are
            // left out because they need the board.
            board = BoardFromColorMap(map, legend);
        } catch (const std::exception& e) {
            r.errors.push_back(std::string("the rules cannot hold this board: ") + e.what());
            return;
        }
    }
    // Reads the legend's grid at a position of the rules' board. It does no range check, so it is
    // called only for tiles that board->At has found.
    auto kindAt = [&](int x, int z) -> std::string {
        const ColorPrefabRelation& rel = *(*grid)[static_cast<size_t>(z * map.columns + x)].rel;
        return ToString(rel.Entity());
    };
    for (const PadInfo& pad : board->pads()) {
        for (Direction d : kDirections) {
            // Only ways in that a child can take: from a tile that does not
            // block for good.
            const int ax = pad.at.x - DeltaX(d), az = pad.at.z - DeltaZ(d);
            const BoardCell* from = board->At(ax, az);
            // A door index of 0 or more marks a door, which may be open by then, so the child can
            // still come from there.
            if (!from || (from->blocked && from->door < 0)) continue;
            const int ex = pad.landing.x + DeltaX(d), ez = pad.landing.z + DeltaZ(d);
            const BoardCell* exit = board->At(ex, ez);
            // A tile off the board is passed over. Doors get no exception on this side: one beyond
            // the twin is reported like a wall.
            if (!exit || !exit->blocked) continue;
            r.warnings.push_back("pad " + At(pad.at.x, pad.at.z) + " entered " + DirectionName(d) +
                                 " lands the child inside the " + kindAt(ex, ez) + " at " + At(ex, ez) +
                                 " beyond its twin " + At(pad.landing.x, pad.landing.z));
        }
    }
    for (size_t i = 0; i < board->doors().size(); ++i) {
        const DoorInfo& door = board->doors()[i];
        // Looks only at earlier doors and stops at the first with the same link, so each later
        // door gets one warning. If doors 0, 2 and 3 share a link, 2 and 3 are both reported
        // against 0.
        for (size_t j = 0; j < i; ++j) {
            if (board->doors()[j].link != door.link) continue;
            r.warnings.push_back("door " + At(door.at.x, door.at.z) + " can never open: its colour's keys open the " +
                                 "first door of that colour read, at " + At(board->doors()[j].at.x, board->doors()[j].at.z));
            break;
        }
    }
}

}  // namespace

// The returns near the top are for maps whose cells cannot be placed. After them, errors are
// collected without stopping, so one run lists them together.
LintResult LintLevelMap(const ColorMapData& map, const MapGeneratorSettings& legend) {
    LintResult r;
    const size_t cells = static_cast<size_t>(map.rows) * static_cast<size_t>(map.columns);
    if (map.rows <= 0 || map.columns <= 0) {
        r.errors.push_back("the colour map is empty");
        return r;
    }
    for (size_t L = 1; L < map.lineCells.size(); ++L) {
        if (map.lineCells[L] != map.lineCells[0]) {
            r.errors.push_back("lines of unequal length: line " + std::to_string(L) + " holds " +
                               std::to_string(map.lineCells[L]) + " cells, line 0 holds " +
                               std::to_string(map.lineCells[0]) + "; the game builds the board " +
                               std::to_string(map.columns) + " cells wide from the last line");
            return r;
        }
    }
    // The grid below takes one colour per cell. With 11 colours for 3 rows of 4 the last cell
    // would read past the end, and a colour missing in the middle would shift all the tiles after
    // it.
    if (map.colors.size() != cells) {
        r.errors.push_back("the colour map holds " + std::to_string(map.colors.size()) + " readable colours for " +
                           std::to_string(map.rows) + " rows of " + std::to_string(map.columns) +
                           " cells: lines of unequal length or unreadable cells");
        return r;
    }

    std::vector<Cell> grid(cells);
    {
        // Unlisted colours become pads; the warning is the game's, not ours.
        Engine::LogCapture quiet;
        for (size_t i = 0; i < cells; ++i) grid[i] = {&legend.GetPrefab(map.colors[i]), map.colors[i]};
    }
    // Rows lie one after the other: on a map 12 wide, (3, 2) is cell 2 * 12 + 3 = 27.
    auto cell = [&](int x, int z) -> const Cell& { return grid[static_cast<size_t>(z * map.columns + x)]; };

    std::vector<std::pair<int, int>> starts, ends;
    // Keyed by the exact red, green and blue values, without alpha: two pads are twins only if all
    // three are equal.
    std::map<std::array<float, 3>, std::vector<std::pair<int, int>>> pads;
    std::map<std::string, int> keys, doors;
    for (int z = 0; z < map.rows; ++z) {
        for (int x = 0; x < map.columns; ++x) {
            const ColorPrefabRelation& rel = *cell(x, z).rel;
            switch (rel.Entity()) {
                case MapEntity::startFlag: starts.emplace_back(x, z); break;
                case MapEntity::endFlag: ends.emplace_back(x, z); break;
                case MapEntity::key: ++keys[PairLetter(rel.Prefab(), "Key")]; break;
                case MapEntity::door: ++doors[PairLetter(rel.Prefab(), "Door")]; break;
                default: break;
            }
            // Asked of each tile apart from the switch, because being a pad is a property of the
            // legend's entry and not one of the kinds listed there.
            if (rel.UsePairPosition()) {
                const Engine::Color& c = cell(x, z).color;
                pads[{c.r, c.g, c.b}].emplace_back(x, z);
            }
            // A door counts as passable, so one on the edge is an error as well. Empty cells are
            // left alone.
            const bool onEdge = x == 0 || z == 0 || x == map.columns - 1 || z == map.rows - 1;
            if (onEdge && Passable(rel) && !rel.IsEmpty()) {
                r.errors.push_back("walkable tile " + At(x, z) + " lies on the edge of the board: nothing stops the "
                                   "avatar walking off it");
            }
        }
    }

    if (starts.empty()) r.errors.push_back("there is no start tile");
    if (starts.size() > 1) {
        r.errors.push_back(std::to_string(starts.size()) + " start tiles: only the last one read, " +
                           At(starts.back().first, starts.back().second) + ", is used");
    }
    if (ends.empty()) r.errors.push_back("there is no end flag");
    // A colour missing from the legend has become a pad, so a mistyped colour often shows up here
    // as a teleporter with a single pad.
    for (const auto& [colour, where] : pads) {
        if (where.size() != 2) {
            r.errors.push_back("teleporter colour " + Engine::ToString(Engine::Color(colour[0], colour[1], colour[2], 1.f)) +
                               " has " + std::to_string(where.size()) + " pads, not 2 (first at " +
                               At(where.front().first, where.front().second) + ")");
        }
    }
    // Pairs are tested both ways, and only by whether the letter occurs at all; how many keys or
    // doors share it does not matter here.
    for (const auto& [letter, count] : keys)
        if (!doors.count(letter)) r.errors.push_back("key " + letter + " has no door on the board");
    for (const auto& [letter, count] : doors)
        if (!keys.count(letter)) r.errors.push_back("door " + letter + " has no key on the board: it never opens");

    // Reachability of an end flag from the start, with doors open and every
    // pad leading to its twin; the wax budget is the replay's business.
    if (!starts.empty() && !ends.empty()) {
        std::vector<char> seen(cells, 0);
        std::queue<std::pair<int, int>> open;
        auto visit = [&](int x, int z) {
            // The range is tested first, as x = -1 would otherwise index the end of the row above.
            // Tiles are marked when queued and not when taken out, so none enters the queue twice
            // and the flood ends even where pads lead in circles.
            if (x < 0 || z < 0 || x >= map.columns || z >= map.rows) return;
            const size_t i = static_cast<size_t>(z * map.columns + x);
            if (seen[i] || !Passable(*grid[i].rel)) return;
            seen[i] = 1;
            open.emplace(x, z);
        };
        // Begins at the last start tile, the one the message above names as used.
        visit(starts.back().first, starts.back().second);
        while (!open.empty()) {
            auto [x, z] = open.front();
            open.pop();
            if (cell(x, z).rel->UsePairPosition()) {
                const Engine::Color& c = cell(x, z).color;
                // Visits every pad of the colour, this one included, which is already marked. The
                // entry exists, since the same test filled `pads` above. The flood also spreads to
                // the pad's own neighbours, so it is generous: an end it reaches may still be out
                // of the solver's reach.
                for (auto [px, pz] : pads[{c.r, c.g, c.b}]) visit(px, pz);
            }
            visit(x + 1, z);
            visit(x - 1, z);
            visit(x, z + 1);
            visit(x, z - 1);
        }
        bool reached = false;
        // One reachable end flag is enough, however many there are.
        for (auto [x, z] : ends) reached = reached || seen[static_cast<size_t>(z * map.columns + x)];
        if (!reached) r.errors.push_back("no end flag can be reached from the start");
    }

    // Runs even if errors were found above, so the rules' view of the board is part of the same
    // result.
    LintRules(map, legend, grid.size() == cells ? &grid : nullptr, r);

    r.notes.push_back(std::to_string(map.columns) + " x " + std::to_string(map.rows) + " tiles, " +
                      std::to_string(pads.size()) + " pad pairs, " + std::to_string(keys.size()) + " keys, " +
                      std::to_string(doors.size()) + " doors");
    return r;
}

// Follows NextLevel from each record, since a loop may lie where the first level does not lead.
// `seen` starts empty each time, so two chains that merge are no loop. With 1, 2, 3 and back to 2,
// the walk from 1 meets 2 again and is reported; the first loop found ends the search.
std::optional<std::string> LintLevelChain(const LevelAssets& assets) {
    for (const LevelSettings* first : assets.Levels()) {
        std::set<const LevelSettings*> seen;
        for (const LevelSettings* l = first; l; l = l->NextLevel())
            if (!seen.insert(l).second)
                return "the level chain loops: from level " + first->MapName() + " it comes back to level " +
                       l->MapName();
    }
    return std::nullopt;
}
