#pragma once
// The state of a level between two inputs, and the one function that plays an
// input. A state is a small value: copy it, compare it, hash it, keep
// millions of them.
//
// An input plays as a tap does in the game: its step runs to the end, through
// pads and along ice, and a key that set off for its door has reached it
// before the next input. The rules are the game's own:
//  - A step is refused when its tile blocks (a wall, a hole, a shut door);
//    off the board nothing blocks. A refused step changes nothing.
//  - The direction that reverses the newest move in the history undoes it: the
//    child steps back without melting, one part comes back and the move leaves
//    the history, even when the step back is refused. A refused step back
//    leaves the next step that does start free of melting.
//  - Every other step melts one part as it starts and joins the history.
//  - On the way, the tiles the child enters act: ice slides it on when the
//    tile beyond is free; a pad carries the step on from the other pad, the
//    same way, onto the tile beyond it whatever stands there (and a second
//    pad within half a second does nothing); a key is taken; a wax piece
//    gives back its parts; the flag wins.
//  - A key that is carried flies to its door as soon as the child comes
//    within 1.5 of that door, also on the way, and the door opens.
//  - A step that ends with no part left, the flag not reached, loses.
//  - After a win or a loss inputs do nothing. A step that never ends (ice
//    carrying the child into a pad whose twin leads back onto the ice) takes
//    no input ever again: the rules count it as lost.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/Direction.h"

namespace Ashgrove::Rules {

struct State {
    static constexpr int kMaxHistory = 64;

    int16_t x = 0;
    int16_t z = 0;
    uint8_t melted = 0;
    bool skipMelt = false;  // a refused step back left the next step free of melting
    bool won = false;
    bool lost = false;
    // Walking a tile above the board (a pad without a twin put it there):
    // nothing blocks it and nothing it passes acts.
    bool lifted = false;
    uint8_t historyLength = 0;
    uint16_t keysHeld = 0;    // bit per key of the board: carried by the child
    uint16_t keysPlaced = 0;  // bit per key: in its door's lock
    uint16_t doorsOpen = 0;   // bit per door
    uint32_t piecesTaken = 0; // bit per wax piece
    std::array<uint64_t, 2> history{};  // two bits per move, oldest first

    Tile tile() const { return {x, z}; }
    int PartsLeft(const Board& board) const { return board.parts() - melted; }
    bool Over() const { return won || lost; }

    Direction HistoryAt(int i) const {
        return static_cast<Direction>((history[static_cast<size_t>(i) >> 5] >> ((i & 31) * 2)) & 3u);
    }
    std::vector<Direction> History() const;

    enum class KeyState : uint8_t { Lying, Held, Placed };
    KeyState Key(int key) const {
        return (keysPlaced >> key) & 1u ? KeyState::Placed : (keysHeld >> key) & 1u ? KeyState::Held : KeyState::Lying;
    }
    bool DoorOpen(int door) const { return (doorsOpen >> door) & 1u; }
    bool PieceTaken(int piece) const { return (piecesTaken >> piece) & 1u; }

    friend bool operator==(const State&, const State&) = default;
};

// The child on the start tile, whole, with nothing done.
State StartState(const Board& board);

size_t Hash(const State& s);
struct StateHash {
    size_t operator()(const State& s) const { return Hash(s); }
};

// What one input caused, as bits.
enum Event : uint32_t {
    kMoved = 1u << 0,        // a step ran (a new move or a step back)
    kUndone = 1u << 1,       // the newest move left the history
    kRefused = 1u << 2,      // the step did not start
    kMelted = 1u << 3,
    kRestored = 1u << 4,     // at least one part came back
    kKeyTaken = 1u << 5,
    kDoorOpened = 1u << 6,
    kTeleported = 1u << 7,
    kSlid = 1u << 8,
    kPieceTaken = 1u << 9,
    kWon = 1u << 10,
    kLost = 1u << 11,
    kIgnored = 1u << 12,      // the level was already over
    kHistoryFull = 1u << 13,  // the move was played but the history holds no more (a model limit)
    kEndless = 1u << 14,      // the step never ends (ice and pads in a loop): counted as lost
};

struct StepResult {
    State state;
    uint32_t events = 0;
    bool Has(Event e) const { return (events & e) != 0; }
};

// Plays one input.
StepResult Play(const Board& board, const State& state, Direction input);

// The state after playing `inputs` from the start, one at a time: how the
// game's own input history becomes a state to solve from.
State StateAfterInputs(const Board& board, const std::vector<Direction>& inputs);

namespace detail {
// Steps onto plain tiles take a short cut that gives the same state; set,
// every step is followed pass by pass (tests compare the two).
extern bool followEveryPass;
}  // namespace detail

// The names of the event bits set in `events`, e.g. "moved melted slid".
std::vector<const char*> EventNames(uint32_t events);

}  // namespace Ashgrove::Rules
