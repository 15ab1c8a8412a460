#pragma once
// Builds the board of the current level from its colour map, and answers for
// the rest of the level which tiles are blocked and where a pad leads.
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/level/ColorMap.h"
#include "game/level/LevelData.h"

class MapGenerator : public Engine::Component {
public:
    // Pair table keys compare colours component by component, exactly.
    using ColorKey = std::array<float, 4>;

    static Engine::Ref<MapGenerator> Get;

    // Editor-set: the board root.
    Engine::Ref<Engine::GameObject> Ground;
    // Editor event: invoked once the whole board is built.
    Engine::Event<> OnSceneCreated;
    const LevelSettings* settings = nullptr;

    const Engine::Vector3& StartPosition() const { return _startPosition; }
    std::vector<Engine::Vector3>& GetObstaclesPosition() { return _obstaclesPosition; }
    const std::map<ColorKey, PairPositions>& PairPositionsTable() const { return _pairPositions; }

    void RemoveObstacle(const Engine::Vector3& obstaclePos);
    void AddObstacle(const Engine::Vector3& obstaclePos);
    Engine::Vector3 GetPairPosition(const Engine::Color& color, const Engine::Vector3& position) const;

    // Steps of the build, in the order ReadImage runs them.
    // Nothing when the level's colour map does not exist.
    std::optional<ColorMapData> GetColorFromCsv();
    void GenerateCubesPerPixel(const ColorMapData& map);
    void SetPairPosition(const Engine::Color& color, int z, int x);
    void ReadImage();

    bool boardBuilt() const { return _built; }
    int rows() const { return _rows; }
    int columns() const { return _columns; }

    void Awake() override;
    void Start() override;

private:
    static ColorKey KeyOf(const Engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

    Engine::Vector3 _startPosition{0.f};
    std::vector<Engine::Vector3> _obstaclesPosition;
    std::map<ColorKey, PairPositions> _pairPositions;
    bool _built = false;
    int _rows = 0;
    int _columns = 0;
};
