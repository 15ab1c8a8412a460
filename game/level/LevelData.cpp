/*
 * Translates map entities to and from their text names, finds the legend row for a map colour and
 * grades a level time. Both name conversions scan one shared table, so a name written by one reads
 * back through the other. The colour and time lookups only read their record.
 */
#include "game/level/LevelData.h"

#include <array>

#include "engine/core/Log.h"

namespace {
struct EntityName {
    MapEntity entity;
    const char* name;
};
// Names match exactly, case included. An entity without a row here prints as "none", so a new enum
// value needs a row and a larger array size.
constexpr std::array<EntityName, 11> kEntityNames{{{MapEntity::none, "none"},
                                                   {MapEntity::hole, "hole"},
                                                   {MapEntity::ground, "ground"},
                                                   {MapEntity::wall, "wall"},
                                                   {MapEntity::endFlag, "endFlag"},
                                                   {MapEntity::startFlag, "startFlag"},
                                                   {MapEntity::extraLife, "extraLife"},
                                                   {MapEntity::teleporter, "teleporter"},
                                                   {MapEntity::door, "door"},
                                                   {MapEntity::key, "key"},
                                                   {MapEntity::iceCube, "iceCube"}}};
}  // namespace

const char* ToString(MapEntity e) {
    for (auto& n : kEntityNames)
        if (n.entity == e) return n.name;
    return "none";
}

std::optional<MapEntity> MapEntityFromString(std::string_view name) {
    for (auto& n : kEntityNames)
        if (name == n.name) return n.entity;
    return std::nullopt;
}

// The returned reference points into this legend, so it must not outlive it.
const ColorPrefabRelation& MapGeneratorSettings::GetPrefab(const Engine::Color& color) const {
    for (const auto& row : prefabs)
        if (Engine::NearlyEqual(row.Color(), color)) return row;
    if (Engine::NearlyEqual(ground.Color(), color)) return ground;
    if (!Engine::NearlyEqual(teleporter.Color(), color))
        Engine::Log::Warning("There in not coincidence for ColorPrefabRelation of: " + Engine::ToString(color));
    return teleporter;
}

// With limits 30 and 60, a time of 30 earns 3, 30.5 earns 2 and 60.5 earns 1.
int LevelSettings::GetStarts(float time) const {
    // A time that is not a number fails both tests.
    if (static_cast<float>(maxTime3Stars) >= time) return 3;
    if (static_cast<float>(maxTime2Stars) >= time) return 2;
    return 1;
}
