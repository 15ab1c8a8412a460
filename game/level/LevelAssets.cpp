#include "game/level/LevelAssets.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/level/JsonColor.h"

using nlohmann::json;

namespace {

ColorPrefabRelation ParseRow(const json& j) {
    std::string entityName = j.value("entity", "none");
    auto entity = MapEntityFromString(entityName);
    if (!entity) throw std::runtime_error("unknown entity \"" + entityName + "\"");
    return ColorPrefabRelation(ParseJsonColor(j.at("color")), *entity, j.value("prefab", ""), j.value("offset", 0.f),
                               j.value("isObstacle", false), j.value("isEmpty", false), j.value("useGround", false),
                               j.value("usePairPosition", false));
}

}  // namespace

std::optional<MapGeneratorSettings> LevelAssets::ParseLegend(std::string_view name, std::string_view text) const {
    try {
        json j = json::parse(text);
        std::vector<ColorPrefabRelation> rows;
        for (const auto& r : j.at("prefabs")) rows.push_back(ParseRow(r));
        return MapGeneratorSettings(std::string(name), ParseRow(j.at("ground")), ParseRow(j.at("teleporter")),
                                    std::move(rows));
    } catch (const std::exception& e) {
        Engine::Log::Warning("Map settings \"" + std::string(name) + "\" could not be read: " + e.what());
        return std::nullopt;
    }
}

bool LevelAssets::LoadFromText(std::string_view levelsJson,
                               const std::vector<std::pair<std::string, std::string>>& legends) {
    legends_.clear();
    levels_.clear();
    for (const auto& [name, text] : legends)
        if (auto legend = ParseLegend(name, text)) legends_.push_back(std::make_unique<MapGeneratorSettings>(*legend));

    json j;
    try {
        j = json::parse(levelsJson);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("Level records could not be read: ") + e.what());
        return false;
    }
    std::vector<int> nextNumbers;
    for (const auto& entry : j.value("levels", json::array())) {
        try {
            int number = entry.at("number").get<int>();
            std::string legendName = entry.value("mapSettings", "Default");
            const MapGeneratorSettings* legend = FindLegend(legendName);
            if (!legend) Engine::Log::Warning("Level " + std::to_string(number) + " names unknown map settings \"" + legendName + "\"");
            Engine::Vector3 start(0.f);
            if (entry.contains("startLocation")) {
                auto& s = entry["startLocation"];
                start = {s.at(0).get<float>(), s.at(1).get<float>(), s.at(2).get<float>()};
            }
            levels_.push_back(std::make_unique<LevelSettings>(number, start, entry.value("maxTime3Stars", 0),
                                                              entry.value("maxTime2Stars", 0), legend, nullptr,
                                                              entry.value("soundBackground", "")));
            levels_.back()->SetName(entry.value("name", ""));
            nextNumbers.push_back(entry.contains("nextLevel") && !entry["nextLevel"].is_null()
                                      ? entry["nextLevel"].get<int>()
                                      : INT32_MIN);
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("A level record could not be read: ") + e.what());
        }
    }
    for (size_t i = 0; i < levels_.size(); ++i) {
        if (nextNumbers[i] == INT32_MIN) continue;
        const LevelSettings* next = FindLevel(nextNumbers[i]);
        if (!next)
            Engine::Log::Warning("Level " + std::to_string(levels_[i]->Number()) + " names unknown next level " +
                                 std::to_string(nextNumbers[i]));
        levels_[i]->SetNextLevel(next);
    }
    return !levels_.empty();
}

bool LevelAssets::LoadFromAssets() {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> legends;
    std::error_code ec;
    fs::path dir = Engine::Resources::AssetsRoot() / "Data" / "mapsettings";
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        if (auto text = Engine::ReadFile(entry.path())) legends.emplace_back(entry.path().stem().string(), *text);
    }
    auto levels = Engine::Resources::LoadAssetText("Data/levels.json");
    if (!levels) {
        Engine::Log::Warning("Level records not found in " + (Engine::Resources::AssetsRoot() / "Data").string());
        return false;
    }
    return LoadFromText(*levels, legends);
}

const MapGeneratorSettings* LevelAssets::FindLegend(std::string_view name) const {
    for (auto& l : legends_)
        if (l->Name() == name) return l.get();
    return nullptr;
}

const LevelSettings* LevelAssets::FindLevel(int number) const {
    for (auto& l : levels_)
        if (l->Number() == number) return l.get();
    return nullptr;
}

std::vector<const LevelSettings*> LevelAssets::Levels() const {
    std::vector<const LevelSettings*> out;
    for (auto& l : levels_) out.push_back(l.get());
    return out;
}

LevelAssets& LevelAssets::Shipped() {
    static LevelAssets assets = [] {
        LevelAssets a;
        a.LoadFromAssets();
        return a;
    }();
    return assets;
}
