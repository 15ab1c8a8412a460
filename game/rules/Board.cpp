/*
 * Compiles a grid of cell descriptions into a board the rules can query by tile. The constructor
 * checks the spec, makes one pass that fills the cells and numbers keys, doors, pieces and pads,
 * then resolves pad landings and key doors, which need the whole grid. Variants with an element
 * removed or another budget edit a copy of the spec and construct afresh, and the text reader ends
 * in the same constructor, so its checks cover them all.
 */
#include "game/rules/Board.h"

#include <map>
#include <stdexcept>

namespace Ashgrove::Rules {

Board::Board(BoardSpec spec) : spec_(std::move(spec)) {
    if (spec_.width <= 0 || spec_.height <= 0) throw std::invalid_argument("a board needs at least one cell");
    // A 3 x 2 board needs exactly 6 cells; with this settled, the index arithmetic of the scan
    // stays in range.
    if (spec_.cells.size() != static_cast<size_t>(spec_.width) * static_cast<size_t>(spec_.height))
        throw std::invalid_argument("the board's cells do not fill " + std::to_string(spec_.width) + " x " +
                                    std::to_string(spec_.height));
    if (spec_.parts < 1 || spec_.parts > 250) throw std::invalid_argument("a child has 1 to 250 parts");
    cells_.assign(spec_.cells.size(), BoardCell{});

    // Pads pair by colour in reading order: the first pad read is one end,
    // the last read the other (a third pad replaces the second).
    struct Ends {
        int pair = 0;
        Tile first;
        std::optional<Tile> second;
    };
    std::map<int, Ends> ends;
    for (int z = 0; z < spec_.height; ++z) {
        for (int x = 0; x < spec_.width; ++x) {
            const size_t i = static_cast<size_t>(z) * static_cast<size_t>(spec_.width) + static_cast<size_t>(x);
            const CellSpec& c = spec_.cells[i];
            BoardCell& cell = cells_[i];
            // Blocking comes from the cell itself, not from its feature: a door blocks only when
            // its spec says so.
            cell.blocked = c.blocked;
            if (c.start) {
                start_ = {x, z};
                hasStart_ = true;
            }
            switch (c.feature) {
                case Feature::None: break;
                case Feature::Ice: cell.ice = true; break;
                case Feature::End: cell.end = true; break;
                case Feature::Key:
                    if (static_cast<int>(keys_.size()) >= kMaxKeys) throw std::invalid_argument("more than 16 keys");
                    // The size before the push is the index the new entry will get, so the cell
                    // and the list agree.
                    cell.key = static_cast<int8_t>(keys_.size());
                    keys_.push_back({{x, z}, c.value, -1});
                    break;
                case Feature::Door:
                    if (static_cast<int>(doors_.size()) >= kMaxDoors) throw std::invalid_argument("more than 16 doors");
                    cell.door = static_cast<int8_t>(doors_.size());
                    doors_.push_back({{x, z}, c.value});
                    break;
                case Feature::Piece:
                    if (static_cast<int>(pieces_.size()) >= kMaxPieces)
                        throw std::invalid_argument("more than 32 wax pieces");
                    cell.piece = static_cast<int8_t>(pieces_.size());
                    pieces_.push_back({{x, z}, c.value});
                    break;
                case Feature::Pad: {
                    // Pad indices are stored in int8_t with -1 for none, so 126 is the highest
                    // used.
                    if (pads_.size() >= 127) throw std::invalid_argument("more than 127 pads");
                    auto [it, fresh] = ends.try_emplace(c.value);
                    if (fresh) {
                        it->second.pair = static_cast<int>(pairs_.size());
                        it->second.first = {x, z};
                        pairs_.push_back({c.value, {}});
                    } else {
                        it->second.second = Tile{x, z};
                    }
                    cell.pad = static_cast<int8_t>(pads_.size());
                    pairs_[static_cast<size_t>(it->second.pair)].pads.push_back(static_cast<int>(pads_.size()));
                    // The landing starts as the pad's own tile and is set after the scan, since
                    // the twin may not be read yet.
                    pads_.push_back({{x, z}, it->second.pair, {x, z}});
                    break;
                }
            }
        }
    }
    for (PadInfo& pad : pads_) {
        const Ends& e = ends.at(pairs_[static_cast<size_t>(pad.pair)].colour);
        // A pad alone leads to the table's empty second end, the corner (0, 0).
        const Tile second = e.second.value_or(Tile{0, 0});
        // With pads at (1, 0) and (4, 2) that know their end, the first lands on (4, 2) and the
        // second on (1, 0). Otherwise both land on (1, 0).
        pad.landing = spec_.padsKnowTheirEnd && pad.at == e.first ? second : e.first;
        pad.lifts = spec_.padsKnowTheirEnd && pad.at == e.first && !e.second;
    }
    // Runs after the scan because a door may be read later than its key. Keys sharing a link all
    // get the same door.
    for (KeyInfo& key : keys_) {
        for (size_t d = 0; d < doors_.size(); ++d) {
            if (doors_[d].link == key.link) {
                key.door = static_cast<int>(d);
                break;
            }
        }
    }
}

std::vector<Tile> Board::ends() const {
    std::vector<Tile> out;
    for (int z = 0; z < spec_.height; ++z)
        for (int x = 0; x < spec_.width; ++x)
            if (At(x, z)->end) out.push_back({x, z});
    return out;
}

// Reconstruction renumbers the elements: with piece 0 removed, the former piece 1 becomes 0, so
// indices from the old board do not carry over. A start mark stays. Every tile must lie on the
// board, since the lookup is unchecked.
Board Board::Without(const std::vector<Tile>& tiles) const {
    BoardSpec spec = spec_;
    for (const Tile& t : tiles) {
        CellSpec& c = spec.cells[static_cast<size_t>(t.z) * static_cast<size_t>(spec.width) + static_cast<size_t>(t.x)];
        c.feature = Feature::None;
        c.value = 0;
        c.blocked = false;
    }
    return Board(std::move(spec));
}

// An index outside the list throws std::out_of_range.
Board Board::WithoutPiece(int piece) const { return Without({pieces_.at(static_cast<size_t>(piece)).at}); }

Board Board::WithoutKey(int key) const { return Without({keys_.at(static_cast<size_t>(key)).at}); }

Board Board::WithoutPadPair(int pair) const {
    std::vector<Tile> tiles;
    // Takes every pad of the colour, so none is left without a twin.
    for (int p : pairs_.at(static_cast<size_t>(pair)).pads) tiles.push_back(pads_[static_cast<size_t>(p)].at);
    return Without(tiles);
}

// A budget outside 1 to 250 throws from the constructor.
Board Board::WithParts(int parts) const {
    BoardSpec spec = spec_;
    spec.parts = parts;
    return Board(std::move(spec));
}

std::optional<CellSpec> CellFromChar(char c) {
    CellSpec s;
    switch (c) {
        case '.': return s;
        case '#':
        case 'O': s.blocked = true; return s;
        case 'S': s.start = true; return s;
        case 'E': s.feature = Feature::End; return s;
        case '~': s.feature = Feature::Ice; return s;
        case 'a':
        case 'b':
        case 'c': s.feature = Feature::Key; s.value = c - 'a'; return s;
        case 'A':
        case 'B':
        case 'C':
            s.feature = Feature::Door;
            s.blocked = true;
            // 'A' gives link 0 just as 'a' does, which is what pairs a door with its key.
            s.value = c - 'A';
            return s;
        case '1':
        case '2': s.feature = Feature::Piece; s.value = c - '0'; return s;
        case 'p': s.feature = Feature::Pad; s.value = 0; return s;
        case 'q': s.feature = Feature::Pad; s.value = 1; return s;
        case 'r': s.feature = Feature::Pad; s.value = 2; return s;
        case 't': s.feature = Feature::Pad; s.value = 3; return s;
    }
    return std::nullopt;
}

Board BoardFromText(const std::vector<std::string>& rows, int parts) {
    BoardSpec spec;
    spec.height = static_cast<int>(rows.size());
    // No rows leave both dimensions at 0, which the constructor rejects.
    spec.width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    spec.parts = parts;
    for (size_t z = 0; z < rows.size(); ++z) {
        // The line number in the message counts from 0, like z.
        if (static_cast<int>(rows[z].size()) != spec.width)
            throw std::invalid_argument("board line " + std::to_string(z) + " is not " + std::to_string(spec.width) +
                                        " cells long");
        for (char c : rows[z]) {
            auto cell = CellFromChar(c);
            if (!cell) throw std::invalid_argument(std::string("unknown board character '") + c + "'");
            spec.cells.push_back(*cell);
        }
    }
    return Board(std::move(spec));
}

}  // namespace Ashgrove::Rules
