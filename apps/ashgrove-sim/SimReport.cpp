/*
 * Takes JSON snapshots of a running scene: the board, the avatar, the stored progress, the buttons
 * and the log. The reports do not depend on each other and may be taken in any order. Each looks
 * up its managers and objects anew and copes with their absence by a null, a false or a left-out
 * field, so a menu scene without a board or avatar can be reported too.
 */
#include "SimReport.h"

#include "engine/core/World.h"
#include "engine/anim/Animator.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/avatar/BodyDestruction.h"
#include "game/avatar/CommandsManager.h"
#include "game/avatar/PlayerMovement.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/level/MapGenerator.h"
#include "game/ui/CanvasData.h"

using nlohmann::json;

namespace {

json Vec(const Engine::Vector3& v) { return json::array({v.x, v.y, v.z}); }
json Col(const Engine::Color& c) { return json::array({c.r, c.g, c.b, c.a}); }

// Vectors and colours become plain arrays, and the entity is written by name rather than by its
// enum number.
json Row(const ColorPrefabRelation& r) {
    return json{{"entity", ToString(r.Entity())},
                {"color", Col(r.Color())},
                {"template", r.Prefab()},
                {"offset", r.Offset()},
                {"isObstacle", r.IsObstacle()},
                {"isEmpty", r.IsEmpty()},
                {"useGround", r.UseGround()},
                {"usePairPosition", r.UsePairPosition()}};
}

}  // namespace

// Without a generator or its settings the report holds nothing but "built": false. With both,
// "built" may still be false while the other fields are present, so a reader should not take the
// flag as a sign that they are missing.
json BoardReport(Engine::World& world) {
    json out;
    MapGenerator* gen = MapGenerator::Get.get();
    if (!gen || !gen->settings) {
        out["built"] = false;
        return out;
    }
    out["built"] = gen->boardBuilt();
    if (const MapGeneratorSettings* legend = gen->settings->MapSettings()) {
        json rows = json::array();
        // The ground and the teleporter are kept apart from the prefab list in the settings. They
        // always take rows 0 and 1, and the prefabs follow from row 2 in their own order.
        rows.push_back(Row(legend->Ground()));
        rows.push_back(Row(legend->Teleporter()));
        for (auto& r : legend->Prefabs()) rows.push_back(Row(r));
        out["legend"] = {{"name", legend->Name()}, {"rows", rows}};
    }
    out["rows"] = gen->rows();
    out["columns"] = gen->columns();
    out["startPosition"] = Vec(gen->StartPosition());
    json obstacles = json::array();
    for (auto& p : gen->GetObstaclesPosition()) obstacles.push_back(Vec(p));
    out["obstacles"] = obstacles;
    json pairs = json::array();
    // The table's key is a colour of four components. It goes into each entry as an array, because
    // a JSON object could only have strings as keys.
    for (auto& [key, pair] : gen->PairPositionsTable())
        pairs.push_back({{"color", json::array({key[0], key[1], key[2], key[3]})},
                         {"pos1", Vec(pair.Pos1)},
                         {"pos2", Vec(pair.Pos2)}});
    out["pairs"] = pairs;
    json instances = json::array();
    // Instances are the direct children of the Ground object; objects nested deeper are not
    // listed.
    if (gen->Ground)
        for (Engine::Transform* t : gen->Ground->transform().children())
            instances.push_back({{"name", t->gameObject().name()}, {"position", Vec(t->position())}});
    out["instances"] = instances;
    (void)world;
    return out;
}

// The avatar is found by its fixed path, so renaming or moving it in the scene makes "position"
// null and leaves out its facing, body and animator fields. The history and play state are
// reported either way.
json AvatarReport(Engine::World& world) {
    json out;
    Engine::GameObject* avatar = world.Find("Root/Environment/Pipkin");
    if (avatar) {
        out["position"] = Vec(avatar->transform().position());
        out["facing"] = Vec(avatar->transform().forward());
        if (auto* body = avatar->GetComponent<Ashgrove::Avatar::BodyDestruction>()) {
            out["remainingParts"] = body->RemainingParts();
            out["totalParts"] = body->TotalParts();
        }
        if (auto* anim = avatar->GetComponent<Engine::Animator>()) {
            out["State"] = anim->GetInteger("State");
            out["slide"] = anim->GetBool("slide");
        }
    } else {
        out["position"] = nullptr;
    }
    out["historyLength"] = Ashgrove::Core::CommandsManager::GetCommandsEntered();
    out["isRewinding"] = Ashgrove::Core::CommandsManager::isRewinding;
    out["IsPlaying"] = GameManager::Get ? GameManager::Get->IsPlaying : false;
    out["AlreadyWin"] = Ashgrove::Core::LevelManager::Get ? Ashgrove::Core::LevelManager::Get->AlreadyWin() : false;
    // The "hud" field exists only while the canvas data does, as the labels' texts are read from
    // it.
    if (auto* hud = Ashgrove::Core::CanvasData::Get.get())
        out["hud"] = {{"NumberOfPieces", hud->PiecesText()}, {"TimeLabel", hud->TimeText()}};
    return out;
}

json ProgressReport() {
    json out;
    const GameManager* gm = GameManager::Get.get();
    // This check must precede gameData(), which is called through the pointer. The whole report is
    // then null, not an object with empty fields.
    if (!gm) return nullptr;
    const GameData& data = gm->gameData();
    out["levelsScore"] = data.levelsScore;
    out["lastLevelUnLock"] = data.lastLevelUnLock;
    out["currentLevel"] = data.currentLevel;
    out["currentLevelRecord"] = gm->currentLevel ? json(gm->currentLevel->Number()) : json(nullptr);
    out["nextScene"] = gm->_nextScene;
    // The stored text is given raw beside the values in memory, so progress that was changed but
    // not yet stored shows as a difference. It is empty when nothing is stored.
    out["Gamedata"] = Engine::PlayerPrefs::GetString("Gamedata", "");
    return out;
}

json ButtonsReport(Engine::World& world) {
    json out = json::array();
    for (Engine::Button* b : world.FindObjectsOfType<Engine::Button>()) {
        json entry{{"name", b->gameObject().name()}, {"interactable", b->IsInteractable()}};
        // A caption is the text of a child named "Text"; a button without such a child, or whose
        // child has no Text component, gets no "caption" field.
        if (auto* caption = b->gameObject().transform().Find("Text"))
            if (auto* text = caption->gameObject().GetComponent<Engine::Text>()) entry["caption"] = text->text;
        if (auto* rt = b->GetComponent<Engine::RectTransform>()) {
            const Engine::Vector2 c = rt->ScreenRect().center();
            entry["center"] = json::array({c.x, c.y});
        }
        out.push_back(entry);
    }
    return out;
}

// Two labels are used: a Warning line becomes "warning", and whatever has another level becomes
// "info".
json LogReport(const std::vector<Engine::LogLine>& lines) {
    json out = json::array();
    for (auto& l : lines)
        out.push_back({{"level", l.level == Engine::LogLevel::Warning ? "warning" : "info"}, {"text", l.text}});
    return out;
}
