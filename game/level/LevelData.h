#pragma once
// The level record and the map legend, as shipped data assets. Read-only at
// run time.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/level/MapEntity.h"

// One row of a map legend: which template a map colour stands for.
class ColorPrefabRelation {
public:
    ColorPrefabRelation() = default;
    ColorPrefabRelation(Engine::Color color, MapEntity entity, std::string prefab, float offset, bool isObstacle,
                        bool isEmpty, bool useGround, bool usePairPosition)
        : color(color), entity(entity), prefab(std::move(prefab)), offset(offset), isObstacle(isObstacle),
          isEmpty(isEmpty), useGround(useGround), usePairPosition(usePairPosition) {}

    const Engine::Color& Color() const { return color; }
    MapEntity Entity() const { return entity; }
    // The name of the object template placed for the cell.
    const std::string& Prefab() const { return prefab; }
    float Offset() const { return offset; }
    bool IsObstacle() const { return isObstacle; }
    bool IsEmpty() const { return isEmpty; }
    bool UseGround() const { return useGround; }
    bool UsePairPosition() const { return usePairPosition; }

private:
    Engine::Color color{0.f, 0.f, 0.f, 1.f};
    MapEntity entity = MapEntity::none;
    std::string prefab;
    float offset = 0.f;
    bool isObstacle = false;
    bool isEmpty = false;
    bool useGround = false;
    bool usePairPosition = false;
};

// The legend of the colour maps.
class MapGeneratorSettings {
public:
    MapGeneratorSettings() = default;
    MapGeneratorSettings(std::string name, ColorPrefabRelation ground, ColorPrefabRelation teleporter,
                         std::vector<ColorPrefabRelation> prefabs)
        : name(std::move(name)), ground(std::move(ground)), teleporter(std::move(teleporter)),
          prefabs(std::move(prefabs)) {}

    const std::string& Name() const { return name; }
    const ColorPrefabRelation& Ground() const { return ground; }
    const ColorPrefabRelation& Teleporter() const { return teleporter; }
    const std::vector<ColorPrefabRelation>& Prefabs() const { return prefabs; }

    // The first legend row of this colour, else the ground row, else the
    // teleporter row (with a warning unless it is the teleporter's own colour).
    const ColorPrefabRelation& GetPrefab(const Engine::Color& color) const;

private:
    std::string name;
    ColorPrefabRelation ground;
    ColorPrefabRelation teleporter;
    std::vector<ColorPrefabRelation> prefabs;
};

// The record of one level.
class LevelSettings {
public:
    LevelSettings() = default;
    LevelSettings(int number, Engine::Vector3 startLocation, int maxTime3Stars, int maxTime2Stars,
                  const MapGeneratorSettings* mapSettings, const LevelSettings* nextLevel, std::string soundBackground)
        : number(number), startLocation(startLocation), maxTime3Stars(maxTime3Stars), maxTime2Stars(maxTime2Stars),
          mapSettings(mapSettings), nextLevel(nextLevel), soundBackground(std::move(soundBackground)) {}

    int Number() const { return number; }
    const Engine::Vector3& StartLocation() const { return startLocation; }
    const MapGeneratorSettings* MapSettings() const { return mapSettings; }
    const LevelSettings* NextLevel() const { return nextLevel; }
    // The name of the level's music clip.
    const std::string& SoundBackground() const { return soundBackground; }
    // The level number as decimal text: the name of the level's colour map.
    std::string MapName() const { return std::to_string(number); }

    int MaxTime3Stars() const { return maxTime3Stars; }
    int MaxTime2Stars() const { return maxTime2Stars; }

    // Stars for a level time in seconds: 3, 2 or 1; both limits inclusive.
    int GetStarts(float time) const;

    void SetNextLevel(const LevelSettings* next) { nextLevel = next; }
    // The name the level is shown by (HUD, win panel); empty when it has none.
    const std::string& DisplayName() const { return displayName; }
    void SetDisplayName(std::string name) { displayName = std::move(name); }

private:
    int number = 0;
    Engine::Vector3 startLocation{0.f};
    int maxTime3Stars = 0;
    int maxTime2Stars = 0;
    const MapGeneratorSettings* mapSettings = nullptr;
    const LevelSettings* nextLevel = nullptr;
    std::string soundBackground;
    std::string displayName;
};

// The two ends of a colour-keyed pair of cells (teleporter pads).
struct PairPositions {
    Engine::Vector3 Pos1{0.f};
    Engine::Vector3 Pos2{0.f};
};
