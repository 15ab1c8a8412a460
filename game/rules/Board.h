#pragma once
// A level's board as the puzzle sees it: which tiles block, and what lies on
// the others. Built from a grid of cells (the level adapter in level/ reads a
// colour map and its legend into one; tests write boards as text). Plain
// data: no engine objects, no time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ashgrove::Rules {

struct Tile {
    int x = 0;
    int z = 0;
    friend bool operator==(const Tile&, const Tile&) = default;
};

// What stands on a cell besides its floor. Behaviour comes from these alone:
// the map's entity labels do not act.
enum class Feature : uint8_t {
    None,
    Ice,    // a step that enters it slides one tile further when that tile is free
    Pad,    // carries a step on from the other pad of its colour
    Key,    // taken on entry; flies to its door once the child comes within 1.5 of it
    Door,   // blocks until its key reaches it
    Piece,  // gives back `value` melted parts on entry
    End,    // the flag: entering it wins
};

// One cell as a map describes it.
struct CellSpec {
    bool blocked = false;  // an obstacle from the start: wall, hole, door
    bool start = false;
    Feature feature = Feature::None;
    // Key and door: the link index that pairs them. Piece: the parts it gives
    // back. Pad: the pair's colour, any number shared by both pads.
    int value = 0;
};

struct BoardSpec {
    int width = 0;
    int height = 0;
    std::vector<CellSpec> cells;  // row by row: index z * width + x
    int parts = 10;               // the child's body parts: the wax budget
    // The pads stand at the height at which the pair table records them, so a
    // pad knows which end of its pair it is. Otherwise both pads of a pair
    // lead to the first one read.
    bool padsKnowTheirEnd = true;
};

struct KeyInfo {
    Tile at;
    int link = 0;
    int door = -1;  // the first door of its link in reading order; -1: none
};
struct DoorInfo {
    Tile at;
    int link = 0;
};
struct PieceInfo {
    Tile at;
    int value = 1;
};
struct PadInfo {
    Tile at;
    int pair = 0;     // index into pairs()
    Tile landing;     // where a step that enters it carries on from
    // A pad without a twin leads to the pair table's empty end, half a tile
    // above the corner (0, 0): the child walks on above the board from there.
    bool lifts = false;
};
struct PadPair {
    int colour = 0;
    std::vector<int> pads;  // indices into pads(), reading order
};

// One cell as the rules read it.
struct BoardCell {
    bool blocked = false;
    bool ice = false;
    bool end = false;
    int8_t key = -1;
    int8_t door = -1;
    int8_t piece = -1;
    int8_t pad = -1;
};

class Board {
public:
    // The most keys, doors and pieces a board may hold (they are bits of a state).
    static constexpr int kMaxKeys = 16;
    static constexpr int kMaxDoors = 16;
    static constexpr int kMaxPieces = 32;

    Board() = default;
    // Throws std::invalid_argument for a board the rules cannot hold (no
    // cells, a size that does not match, too many keys, doors or pieces).
    explicit Board(BoardSpec spec);

    int width() const { return spec_.width; }
    int height() const { return spec_.height; }
    int parts() const { return spec_.parts; }
    // The last start cell read, as the game places the child; (0, 0) without one.
    Tile start() const { return start_; }
    bool hasStart() const { return hasStart_; }
    const BoardSpec& spec() const { return spec_; }

    bool Inside(int x, int z) const { return x >= 0 && z >= 0 && x < spec_.width && z < spec_.height; }
    // Null off the board: there nothing blocks and nothing lies.
    const BoardCell* At(int x, int z) const {
        return Inside(x, z) ? &cells_[static_cast<size_t>(z) * static_cast<size_t>(spec_.width) + static_cast<size_t>(x)]
                            : nullptr;
    }

    const std::vector<KeyInfo>& keys() const { return keys_; }
    const std::vector<DoorInfo>& doors() const { return doors_; }
    const std::vector<PieceInfo>& pieces() const { return pieces_; }
    const std::vector<PadInfo>& pads() const { return pads_; }
    const std::vector<PadPair>& pairs() const { return pairs_; }
    std::vector<Tile> ends() const;

    // The same board with one element taken away (its cell plain floor), or
    // another budget: what the solver compares against.
    Board WithoutPiece(int piece) const;
    Board WithoutKey(int key) const;
    Board WithoutPadPair(int pair) const;
    Board WithParts(int parts) const;

private:
    Board Without(const std::vector<Tile>& tiles) const;

    BoardSpec spec_;
    std::vector<BoardCell> cells_;
    Tile start_;
    bool hasStart_ = false;
    std::vector<KeyInfo> keys_;
    std::vector<DoorInfo> doors_;
    std::vector<PieceInfo> pieces_;
    std::vector<PadInfo> pads_;
    std::vector<PadPair> pairs_;
};

// A board written as text, one line per row, the first line the row z = 0:
//   '.' floor   '#' wall   'O' hole   'S' start   'E' end flag   '~' ice
//   'a' 'b' 'c' keys and 'A' 'B' 'C' their doors (links 0, 1 and 2)
//   '1' '2' wax pieces of that value   'p' 'q' 'r' 't' pads (four pair colours)
// Throws std::invalid_argument for an unknown character or ragged lines.
Board BoardFromText(const std::vector<std::string>& rows, int parts = 10);
// The cell a character stands for; nullopt for an unknown one.
std::optional<CellSpec> CellFromChar(char c);

}  // namespace Ashgrove::Rules
