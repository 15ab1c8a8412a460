/*
 * Turns a level's colour map into placed objects and keeps the tables needed afterwards: blocked
 * tiles, pad pairs and the start position. Awake picks the level; Start then loads and parses the
 * map text and walks its cells row by row, with the legend deciding what a colour places. Later
 * calls look up pad pairs or edit the blocked tiles, so they depend on the build having run.
 */
#include "game/level/MapGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/elements/Teleporter.h"
#include "game/flow/GameManager.h"

using Engine::Color;
using Engine::Vector3;

Engine::Ref<MapGenerator> MapGenerator::Get;

// Without a game manager, settings keeps the value it had, and ReadImage stops if that is null.
void MapGenerator::Awake() {
    if (GameManager::Get)
        settings = GameManager::Get->currentLevel;
    else
        Engine::Log::Warning("MapGenerator found no game manager: no level to build");
    Get = this;
}

void MapGenerator::Start() { ReadImage(); }

void MapGenerator::ReadImage() {
    if (!settings) {
        Engine::Log::Warning("MapGenerator has no level record: the board is not built");
        return;
    }
    std::optional<ColorMapData> map = GetColorFromCsv();
    // An empty result ends the build before any object is placed and before OnSceneCreated is
    // raised.
    if (!map) return;
    GenerateCubesPerPixel(*map);
    OnSceneCreated.Invoke();
}

std::optional<ColorMapData> MapGenerator::GetColorFromCsv() {
    auto text = Engine::Resources::LoadText(settings->MapName());
    if (!text) {
        Engine::Log::Warning("Colour map \"" + settings->MapName() + "\" not found: the board is not built");
        return std::nullopt;
    }
    return ParseColorMap(*text);
}

void MapGenerator::GenerateCubesPerPixel(const ColorMapData& map) {
    const MapGeneratorSettings* legend = settings ? settings->MapSettings() : nullptr;
    if (!legend) {
        Engine::Log::Warning("Level " + (settings ? settings->MapName() : std::string("?")) +
                             " has no map settings: the board is not built");
        return;
    }
    _rows = map.rows;
    _columns = map.columns;
    const size_t cells = static_cast<size_t>(map.rows) * static_cast<size_t>(map.columns);
    if (map.colors.size() < cells) {
        Engine::Log::Warning("Colour map \"" + settings->MapName() + "\" holds " + std::to_string(map.colors.size()) +
                             " colours for " + std::to_string(map.rows) + " rows of " + std::to_string(map.columns) +
                             " cells: " + std::to_string(cells - map.colors.size()) +
                             (cells - map.colors.size() == 1 ? " cell is not built" : " cells are not built"));
    }
    Engine::Transform* root = Ground ? &Ground->transform() : nullptr;
    Engine::World& w = world();
    Engine::World::BuildBatch batch(w);

    auto place = [&](const ColorPrefabRelation& rel, int x, int z) -> Engine::GameObject* {
        Engine::GameObject* go = w.Instantiate(rel.Prefab(), root);
        if (go) go->transform().SetPosition(Vector3(static_cast<float>(x), rel.Offset(), static_cast<float>(z)));
        return go;
    };

    for (int z = 0; z < map.rows; ++z) {
        for (int x = 0; x < map.columns; ++x) {
            // Row by row: with 5 columns, x = 2 and z = 1 give index 7.
            size_t index = static_cast<size_t>(z) * static_cast<size_t>(map.columns) + static_cast<size_t>(x);
            // Leaves this row only; later rows start at higher indices, so they stop at their
            // first cell too.
            if (index >= map.colors.size()) break;
            const Color& color = map.colors[index];
            const ColorPrefabRelation& rel = legend->GetPrefab(color);
            // Recorded before the empty test, so a cell that places no object can still block.
            if (rel.IsObstacle())
                _obstaclesPosition.emplace_back(static_cast<float>(x), -0.5f, static_cast<float>(z));
            if (rel.IsEmpty()) continue;
            Engine::GameObject* instance = place(rel, x, z);
            // Adds a second object on the same tile, at the ground row's own offset.
            if (rel.UseGround()) place(legend->Ground(), x, z);
            if (rel.UsePairPosition()) SetPairPosition(color, z, x);
            if (rel.Entity() == MapEntity::teleporter) {
                Teleporter* pad = instance ? instance->GetComponent<Teleporter>() : nullptr;
                if (pad)
                    pad->_localColor = Color(color.r, color.g, color.b, 1.f);
                else
                    Engine::Log::Warning("Teleporter cell (" + std::to_string(x) + ", " + std::to_string(z) +
                                         ") has no teleporter component: its colour is not set");
            } else if (rel.Entity() == MapEntity::startFlag) {
                // With several start cells the last one read wins.
                _startPosition = Vector3(static_cast<float>(x), 0.f, static_cast<float>(z));
            }
        }
    }
    _built = true;
}

// The first cell of a colour fills Pos1; later ones fill Pos2, a third replacing the second. The
// arguments run z before x.
void MapGenerator::SetPairPosition(const Color& color, int z, int x) {
    Vector3 end(static_cast<float>(x), -0.5f, static_cast<float>(z));
    auto [it, inserted] = _pairPositions.try_emplace(KeyOf(color));
    if (inserted)
        it->second.Pos1 = end;
    else
        it->second.Pos2 = end;
}

// An unknown colour returns the position unchanged. With ends (2, -0.5, 3) and (7, -0.5, 1),
// asking from the first gives (7, 0, 1); a position that does not match Pos1 gives (2, 0, 3).
Vector3 MapGenerator::GetPairPosition(const Color& color, const Vector3& position) const {
    auto it = _pairPositions.find(KeyOf(color));
    if (it == _pairPositions.end()) return position;
    const PairPositions& pair = it->second;
    Vector3 taken = Engine::NearlyEqual(pair.Pos1, position) ? pair.Pos2 : pair.Pos1;
    return taken + Vector3(0.f, 0.5f, 0.f);
}

void MapGenerator::RemoveObstacle(const Vector3& obstaclePos) {
    size_t before = _obstaclesPosition.size();
    // Height is ignored, while x and z must match exactly; duplicates of a tile go together.
    std::erase_if(_obstaclesPosition,
                  [&](const Vector3& p) { return p.x == obstaclePos.x && p.z == obstaclePos.z; });
    if (_obstaclesPosition.size() == before) Engine::Log::Warning("Obstacle to remove not found");
}

// Stores the tile at the height the build uses. Duplicates are not checked, but one RemoveObstacle
// call clears them all.
void MapGenerator::AddObstacle(const Vector3& obstaclePos) {
    _obstaclesPosition.emplace_back(obstaclePos.x, -0.5f, obstaclePos.z);
}
