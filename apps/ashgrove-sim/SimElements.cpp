/*
 * Describes the keys, the doors and the outcome of the level as JSON, reading the live objects
 * without changing them. The shorter summary for a move is counted from the full report rather
 * than from the world, so the two follow the same rules for a key's state.
 */
#include "SimElements.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/elements/AvatarPosition.h"
#include "game/elements/Door.h"
#include "game/elements/GameOverCtrl.h"
#include "game/elements/Key.h"
#include "game/flow/LevelManager.h"

using nlohmann::json;

namespace {

json Vec(const Engine::Vector3& v) { return json::array({v.x, v.y, v.z}); }

// The first match wins: a key in flight counts as "flying" even while its taked flag is set.
// "inLock" asks for both an opened door and the key hanging directly under that door's keyBone; a
// key that meets only one of these is "lying".
const char* KeyState(const Key& k) {
    if (k.IsFlying()) return "flying";
    if (k.taked) return "held";
    if (k.myDoor && k.myDoor->opened && k.transform().parent() == &k.myDoor->keyBone->transform()) return "inLock";
    return "lying";
}

}  // namespace

json ElementsReport(Engine::World& world) {
    json out;
    json keys = json::array();
    for (const Key* k : world.FindObjectsOfType<Key>(true))
        keys.push_back({{"name", k->gameObject().name()},
                        {"linkIndex", k->linkIndex},
                        {"position", Vec(k->transform().position())},
                        {"state", KeyState(*k)}});
    out["keys"] = keys;
    json doors = json::array();
    for (const Door* d : world.FindObjectsOfType<Door>(true))
        doors.push_back({{"name", d->gameObject().name()},
                         {"linkIndex", d->linkIndex},
                         {"position", Vec(d->transform().position())},
                         {"opened", d->opened},
                         {"rotate", d->rotate}});
    out["doors"] = doors;
    out["canTeleport"] = Ashvale::Avatar::AvatarPosition::CanTeleporter;
    auto* level = Ashgrove::Core::LevelManager::Get.get();
    out["won"] = level ? level->AlreadyWin() : false;
    // Stars are asked for only after a win; until then, or without a level manager, the report
    // says 0.
    out["stars"] = level && level->AlreadyWin() ? level->Stars() : 0;
    // The level clock the stars are rated on.
    out["clock"] = level ? level->timePlaying : 0.f;
    // The game-over presentation is on screen from the loss until a restore.
    auto* gameOver = Ashvale::Levels::GameOverCtrl::Get();
    out["gameOver"] = gameOver && gameOver->_light && gameOver->_light->activeSelf();
    return out;
}

void AddElementsSummary(Engine::World& world, json& record) {
    const json e = ElementsReport(world);
    int held = 0, open = 0;
    // Each comparison adds 0 or 1, so keys that are "held", "flying" and "inLock" make keysHeld 2.
    // The strings must stay the same as those KeyState returns.
    for (const json& k : e["keys"]) held += k["state"] == "held" || k["state"] == "flying";
    for (const json& d : e["doors"]) open += d["opened"].get<bool>();
    record["keysHeld"] = held;
    record["doorsOpen"] = open;
    record["won"] = e["won"];
    record["gameOver"] = e["gameOver"];
}
