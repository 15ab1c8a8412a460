/*
 * Reads the level on screen into the rules' own board and state without changing the scene. The
 * board comes from the map generator's level settings; the state starts at its defaults and each
 * component found fills in its share. Keys, doors and wax pieces are matched to the board's lists
 * by tile, so the board passed in must belong to the same level.
 */
#include "game/rules/level/SceneState.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/avatar/AvatarGeneralManager.h"
#include "game/avatar/BodyDestruction.h"
#include "game/avatar/CommandsManager.h"
#include "game/avatar/PieceReconstruct.h"
#include "game/avatar/PlayerMovement.h"
#include "game/elements/Door.h"
#include "game/elements/Key.h"
#include "game/flow/LevelManager.h"
#include "game/level/MapGenerator.h"
#include "game/rules/level/LevelBoard.h"

namespace Ashgrove::Rules {

namespace {

// Rounds to the nearest tile and ignores height: 2.4 gives 2, while halves go away from zero, so
// 2.5 gives 3.
Tile TileOf(const Engine::Vector3& p) { return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))}; }

Direction FromMovement(MovementDirection d) {
    switch (d) {
        case MovementDirection::Forward: return Direction::Up;
        case MovementDirection::Backward: return Direction::Down;
        case MovementDirection::Left: return Direction::Left;
        case MovementDirection::Right: return Direction::Right;
    }
    return Direction::Up;
}

// The index found is also the item's bit number in the state's masks. Callers must rule out -1
// before they shift by it.
template <typename Info>
int IndexAt(const std::vector<Info>& items, Tile t) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].at == t) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::optional<Board> BoardForScene(Engine::World& world, std::string* error) {
    auto* generator = world.FindObjectOfType<MapGenerator>();
    if (!generator || !generator->settings) {
        if (error) *error = "no level is being played";
        return std::nullopt;
    }
    return BoardForLevel(*generator->settings, error);
}

std::optional<State> StateFromScene(const Board& board, Engine::World& world) {
    auto* movement = world.FindObjectOfType<PlayerMovement>();
    if (!movement) return std::nullopt;
    State s;
    const Engine::Vector3 at = movement->transform().position();
    const Tile tile = TileOf(at);
    s.x = static_cast<int16_t>(tile.x);
    s.z = static_cast<int16_t>(tile.z);
    // Height is the only sign that the child walks a tile above the board.
    s.lifted = at.y > 0.5f;

    if (auto* body = movement->GetComponent<Ashgrove::Avatar::BodyDestruction>())
        s.melted = static_cast<uint8_t>(body->partsDestroyed);
    if (auto* coordinator = world.FindObjectOfType<Ashgrove::Avatar::AvatarGeneralManager>()) {
        s.skipMelt = coordinator->IsReverse();
        s.lost = coordinator->AnimationState == ::AnimationState::GAME_OVER;
    }
    if (auto* level = world.FindObjectOfType<Ashgrove::Core::LevelManager>()) s.won = level->AlreadyWin();

    if (auto* commands = world.FindObjectOfType<Ashgrove::Core::CommandsManager>()) {
        const auto& entered = commands->Entered();
        // The state's two words hold 64 moves of two bits each. A longer history is refused rather
        // than cut, since a cut one would undo the wrong moves.
        if (entered.size() > static_cast<size_t>(State::kMaxHistory)) return std::nullopt;
        // Same layout as State::HistoryAt: move 33 goes to word 1, bits 2 and 3.
        for (size_t i = 0; i < entered.size(); ++i)
            s.history[i >> 5] |= static_cast<uint64_t>(FromMovement(entered[i]->Direction())) << ((i & 31) * 2);
        s.historyLength = static_cast<uint8_t>(entered.size());
    }

    for (Key* key : world.FindObjectsOfType<Key>(true)) {
        // Looked up by initPos because a carried key is no longer on the tile where the board
        // lists it.
        const int k = IndexAt(board.keys(), TileOf(key->initPos));
        if (k < 0) continue;
        // A key sits in its lock when its parent is the door's key bone.
        const bool placed = key->myDoor && key->myDoor->keyBone &&
                            key->transform().parent() == &key->myDoor->keyBone->transform();
        // A placed or flying key sets both masks, a key merely taken only keysHeld. For key 1 in
        // its lock both gain the value 2, and State::Key tests the placed bit first.
        if (placed || key->IsFlying()) s.keysPlaced = static_cast<uint16_t>(s.keysPlaced | (1u << k));
        if (placed || key->IsFlying() || key->taked) s.keysHeld = static_cast<uint16_t>(s.keysHeld | (1u << k));
    }
    for (Door* door : world.FindObjectsOfType<Door>(true)) {
        const int d = IndexAt(board.doors(), TileOf(door->transform().position()));
        if (d >= 0 && door->opened) s.doorsOpen = static_cast<uint16_t>(s.doorsOpen | (1u << d));
    }
    for (auto* piece : world.FindObjectsOfType<Ashgrove::Avatar::PieceReconstruct>(true)) {
        const int p = IndexAt(board.pieces(), TileOf(piece->transform().position()));
        // Taken: its trigger is off while its sound plays, then it is gone.
        const bool taken = !piece->gameObject().activeInHierarchy() ||
                           (piece->_boxCollider && !piece->_boxCollider->enabled());
        // An inactive piece or one with its collider off counts as taken; p must be tested before
        // the shift, as -1 is no valid shift count.
        if (p >= 0 && taken) s.piecesTaken |= 1u << p;
    }
    return s;
}

}  // namespace Ashgrove::Rules
