#include "game/rules/State.h"

#include <algorithm>
#include <cmath>

namespace Ashgrove::Rules {

namespace {

// The step is followed as the game runs it: one pass per physics step of
// 0.02 s, the same float arithmetic, so that where a step stands when it
// enters a tile (and so how close it comes to a door, and how long after a
// teleport it meets the next pad) is the game's.
constexpr float kPhysicsStep = 0.02f;
constexpr float kStepTime = 1.f;         // a tapped step
constexpr float kSlideTime = 0.5f;       // what each slide adds
constexpr float kTeleportLockout = 0.5f; // seconds after a teleport in which pads do nothing
// The child's collider is 0.4 across, a tile's trigger 0.8, and the physics
// wants them to overlap by more than 1e-4 to touch.
constexpr float kTouch = 0.6f - 1e-4f;
constexpr float kKeyReach = 1.5f;
// A hundred seconds of sliding: longer than any slide that ends.
constexpr int kEndlessPasses = 5000;

struct Vec {
    float x = 0.f;
    float z = 0.f;
};

Vec Mix(Vec a, Vec b, float t) { return {a.x * (1.f - t) + b.x * t, a.z * (1.f - t) + b.z * t}; }

bool Blocked(const Board& board, const State& s, int x, int z) {
    if (s.lifted) return false;
    const BoardCell* c = board.At(x, z);
    if (!c || !c->blocked) return false;
    return !(c->door >= 0 && s.DoorOpen(c->door));
}

void PushHistory(State& s, Direction d, uint32_t& events) {
    if (s.historyLength >= State::kMaxHistory) {
        events |= kHistoryFull;
        return;
    }
    const int i = s.historyLength++;
    s.history[static_cast<size_t>(i) >> 5] |= static_cast<uint64_t>(d) << ((i & 31) * 2);
}

void PopHistory(State& s) {
    const int i = --s.historyLength;
    s.history[static_cast<size_t>(i) >> 5] &= ~(uint64_t{3} << ((i & 31) * 2));
}

void Restore(State& s, int count, uint32_t& events) {
    for (int i = 0; i < count; ++i) {
        if (s.melted == 0) return;
        --s.melted;
        events |= kRestored;
    }
}

// Sets off every carried key whose door is within reach of `at`.
void CheckKeys(const Board& board, const State& s, Vec at, float height, uint16_t& flying) {
    uint16_t carried = static_cast<uint16_t>(s.keysHeld & ~s.keysPlaced & ~flying);
    while (carried) {
        const int k = __builtin_ctz(carried);
        carried = static_cast<uint16_t>(carried & (carried - 1));
        const KeyInfo& key = board.keys()[static_cast<size_t>(k)];
        if (key.door < 0) continue;
        const Tile door = board.doors()[static_cast<size_t>(key.door)].at;
        const float dx = at.x - static_cast<float>(door.x), dz = at.z - static_cast<float>(door.z);
        if (std::sqrt(dx * dx + height * height + dz * dz) <= kKeyReach) flying = static_cast<uint16_t>(flying | (1u << k));
    }
}

// The tiles the child touches at `at`: at most four around it.
struct Touching {
    Tile tiles[4];
    int count = 0;
    bool Has(Tile t) const {
        for (int i = 0; i < count; ++i)
            if (tiles[i] == t) return true;
        return false;
    }
};

Touching TouchedAt(Vec at, float height) {
    Touching out;
    // Above the tiles' trigger volumes (0.5 high) nothing is touched.
    if (!(height < 0.5f - 1e-4f)) return out;
    const int x0 = static_cast<int>(std::floor(at.x)), z0 = static_cast<int>(std::floor(at.z));
    // Reading order, as the board's objects were made: the order the physics
    // reports them in.
    for (int z = z0; z <= z0 + 1; ++z)
        for (int x = x0; x <= x0 + 1; ++x)
            if (std::fabs(at.x - static_cast<float>(x)) < kTouch && std::fabs(at.z - static_cast<float>(z)) < kTouch)
                out.tiles[out.count++] = {x, z};
    return out;
}

void Finish(const Board& board, State& s, uint16_t flying, uint32_t& events);

// Runs a step that has started from the child's tile toward `target`.
void RunStep(const Board& board, State& s, Direction dir, Tile target, uint32_t& events) {
    Vec initial{static_cast<float>(s.x), static_cast<float>(s.z)};
    Vec end{static_cast<float>(target.x), static_cast<float>(target.z)};
    float height = s.lifted ? 1.f : 0.f;
    float stepTime = kStepTime;
    float timer = 0.f;
    int pass = 0;
    int teleportPass = -1;
    uint16_t flying = 0;

    // The first pass runs as the step starts.
    Vec at = Mix(initial, end, std::clamp(timer / stepTime, 0.f, 1.f));
    timer += kPhysicsStep;
    Touching touching = TouchedAt(at, height);

    while (true) {
        ++pass;
        // The physics step: triggers the child has just come into act.
        const Touching now = TouchedAt(at, height);
        for (int i = 0; i < now.count; ++i) {
            const Tile t = now.tiles[i];
            if (touching.Has(t)) continue;
            const BoardCell* c = board.At(t.x, t.z);
            if (!c) continue;
            if (c->ice) {
                const int nx = static_cast<int>(end.x) + DeltaX(dir), nz = static_cast<int>(end.z) + DeltaZ(dir);
                if (!Blocked(board, s, nx, nz)) {
                    end = {static_cast<float>(nx), static_cast<float>(nz)};
                    stepTime += kSlideTime;
                    events |= kSlid;
                }
            }
            if (c->pad >= 0) {
                const bool locked = teleportPass >= 0 &&
                                    static_cast<float>(pass - teleportPass) * kPhysicsStep < kTeleportLockout;
                if (!locked) {
                    teleportPass = pass;
                    const PadInfo& pad = board.pads()[static_cast<size_t>(c->pad)];
                    const Tile landing = pad.landing;
                    if (pad.lifts) height = 0.5f;
                    // The step keeps its way and its clock, from the other pad.
                    float dx = end.x - initial.x, dz = end.z - initial.z;
                    const float length = std::sqrt(dx * dx + dz * dz);
                    if (length > 0.f) {
                        dx /= length;
                        dz /= length;
                    }
                    initial = {static_cast<float>(landing.x), static_cast<float>(landing.z)};
                    end = {initial.x + dx, initial.z + dz};
                    events |= kTeleported;
                }
            }
            if (c->key >= 0 && !((s.keysHeld >> c->key) & 1u)) {
                s.keysHeld = static_cast<uint16_t>(s.keysHeld | (1u << c->key));
                events |= kKeyTaken;
            }
            if (c->piece >= 0 && !s.PieceTaken(c->piece)) {
                s.piecesTaken |= 1u << c->piece;
                events |= kPieceTaken;
                Restore(s, board.pieces()[static_cast<size_t>(c->piece)].value, events);
            }
            if (c->end && !s.won) {
                s.won = true;
                events |= kWon;
            }
        }
        touching = now;

        // The step's own pass moves the child on.
        at = Mix(initial, end, std::clamp(timer / stepTime, 0.f, 1.f));
        timer += kPhysicsStep;
        CheckKeys(board, s, at, height, flying);
        if (timer > stepTime) break;
        if (pass >= kEndlessPasses) {
            // Ice that leads into a pad whose twin leads back onto it: the
            // slide never ends, and no input is taken again.
            s.lost = true;
            events |= kEndless | kLost;
            return;
        }
    }

    // The child snaps onto the nearest tile (halves upward, toward zero).
    s.x = static_cast<int16_t>(std::trunc(at.x + 0.5f));
    s.z = static_cast<int16_t>(std::trunc(at.z + 0.5f));
    s.lifted = std::trunc(height + 0.5f) >= 1.f;
    Finish(board, s, flying, events);
}

// The end of a step: the loss, and the keys that fly reach their doors
// before the next input.
void Finish(const Board& board, State& s, uint16_t flying, uint32_t& events) {
    if (s.melted >= board.parts() && !s.won) {
        s.lost = true;
        events |= kLost;
    }
    // Standing there, and while the keys fly: the next input waits for them.
    CheckKeys(board, s, {static_cast<float>(s.x), static_cast<float>(s.z)}, s.lifted ? 1.f : 0.f, flying);
    while (flying) {
        const int k = __builtin_ctz(flying);
        flying = static_cast<uint16_t>(flying & (flying - 1));
        s.keysPlaced = static_cast<uint16_t>(s.keysPlaced | (1u << k));
        const int door = board.keys()[static_cast<size_t>(k)].door;
        if (!s.DoorOpen(door)) {
            s.doorsOpen = static_cast<uint16_t>(s.doorsOpen | (1u << door));
            events |= kDoorOpened;
        }
    }
}

// The same step when its tile holds nothing that moves the child on or is
// taken on the way: no ice, no pad, no key lying there. The child enters the
// tile, whatever lies there acts, and it stands there. A carried key can only
// come within reach where the step ends: along a straight step between two
// tiles the distance to another tile is least at one end, and the child
// stood at the other end before.
}  // namespace

namespace detail {
bool followEveryPass = false;
}

namespace {

bool PlainStep(const Board& board, const State& s, Tile target) {
    const BoardCell* c = board.At(target.x, target.z);
    return s.lifted || !c || (!c->ice && c->pad < 0 && (c->key < 0 || ((s.keysHeld >> c->key) & 1u)));
}

void RunPlainStep(const Board& board, State& s, Tile target, uint32_t& events) {
    const BoardCell* c = s.lifted ? nullptr : board.At(target.x, target.z);
    if (c && c->piece >= 0 && !s.PieceTaken(c->piece)) {
        s.piecesTaken |= 1u << c->piece;
        events |= kPieceTaken;
        Restore(s, board.pieces()[static_cast<size_t>(c->piece)].value, events);
    }
    if (c && c->end && !s.won) {
        s.won = true;
        events |= kWon;
    }
    s.x = static_cast<int16_t>(std::trunc(static_cast<float>(target.x) + 0.5f));
    s.z = static_cast<int16_t>(std::trunc(static_cast<float>(target.z) + 0.5f));
    Finish(board, s, 0, events);
}

void Step(const Board& board, State& s, Direction dir, Tile target, uint32_t& events) {
    if (!detail::followEveryPass && PlainStep(board, s, target))
        RunPlainStep(board, s, target, events);
    else
        RunStep(board, s, dir, target, events);
}

}  // namespace


std::vector<Direction> State::History() const {
    std::vector<Direction> out;
    out.reserve(historyLength);
    for (int i = 0; i < historyLength; ++i) out.push_back(HistoryAt(i));
    return out;
}

State StartState(const Board& board) {
    State s;
    s.x = static_cast<int16_t>(board.start().x);
    s.z = static_cast<int16_t>(board.start().z);
    return s;
}

size_t Hash(const State& s) {
    auto mix = [](uint64_t h, uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h;
    };
    uint64_t a = static_cast<uint64_t>(static_cast<uint16_t>(s.x)) | static_cast<uint64_t>(static_cast<uint16_t>(s.z)) << 16 |
                 static_cast<uint64_t>(s.melted) << 32 | static_cast<uint64_t>(s.historyLength) << 40 |
                 static_cast<uint64_t>(s.skipMelt) << 48 | static_cast<uint64_t>(s.won) << 49 |
                 static_cast<uint64_t>(s.lost) << 50 | static_cast<uint64_t>(s.lifted) << 51;
    uint64_t b = static_cast<uint64_t>(s.keysHeld) | static_cast<uint64_t>(s.keysPlaced) << 16 |
                 static_cast<uint64_t>(s.doorsOpen) << 32;
    uint64_t h = mix(a * 0xff51afd7ed558ccdull, b);
    h = mix(h, s.piecesTaken);
    h = mix(h, s.history[0]);
    h = mix(h, s.history[1]);
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return static_cast<size_t>(h);
}

StepResult Play(const Board& board, const State& state, Direction input) {
    StepResult r{state, 0};
    State& s = r.state;
    if (s.Over()) {
        r.events = kIgnored;
        return r;
    }
    const Tile target{s.x + DeltaX(input), s.z + DeltaZ(input)};
    const bool undo = s.historyLength > 0 && s.HistoryAt(s.historyLength - 1) == Reverse(input);
    const bool open = !Blocked(board, s, target.x, target.z);
    if (undo) {
        // The step back melts nothing; the part comes back and the move
        // leaves the history whether or not the step back starts.
        s.skipMelt = true;
        if (open) s.skipMelt = false;
        Restore(s, 1, r.events);
        PopHistory(s);
        r.events |= kUndone;
        if (!open) {
            r.events |= kRefused;
            return r;
        }
        r.events |= kMoved;
        Step(board, s, input, target, r.events);
        return r;
    }
    if (!open) {
        r.events = kRefused;
        return r;
    }
    if (s.skipMelt) {
        s.skipMelt = false;
    } else if (s.melted < board.parts()) {
        ++s.melted;
        r.events |= kMelted;
    }
    PushHistory(s, input, r.events);
    r.events |= kMoved;
    Step(board, s, input, target, r.events);
    return r;
}

State StateAfterInputs(const Board& board, const std::vector<Direction>& inputs) {
    State s = StartState(board);
    for (Direction d : inputs) s = Play(board, s, d).state;
    return s;
}

std::vector<const char*> EventNames(uint32_t events) {
    static constexpr const char* kNames[] = {"moved", "undone",   "refused", "melted", "restored",
                                             "key taken", "door opened", "teleported", "slid", "piece taken",
                                             "won", "lost", "ignored", "history full", "endless"};
    std::vector<const char*> out;
    for (int i = 0; i < 15; ++i)
        if (events & (1u << i)) out.push_back(kNames[i]);
    return out;
}

}  // namespace Ashgrove::Rules
