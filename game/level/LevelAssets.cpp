/*
 * Loads the level records and the map settings they refer to from JSON, and answers lookups by
 * name or number. Legends are read first, because each level stores a pointer to its legend;
 * levels follow, and a second pass links each to its next level. The field helpers throw BadField
 * with the field's path, and the loop or function that handles the whole record catches it, adds
 * the place and logs a warning. One bad level is thus left out alone, while one bad row rejects
 * its whole legend.
 */
#include "game/level/LevelAssets.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/resources/JsonValues.h"
#include "engine/resources/Resources.h"
#include "game/level/JsonColor.h"

using nlohmann::json;
using Engine::JsonValues::Member;
using Engine::JsonValues::Shown;

namespace {

// A value of a hand-written record that cannot be used: the message names
// the field, the reader adds the file and the record.
struct BadField : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Builds the path shown in messages: "prefabs[2]" and "color" give "prefabs[2].color", while an
// empty where leaves just the key.
std::string Field(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }

// Shared rule of the three field readers: a missing key gives the default, but a present value of
// the wrong type throws instead of being replaced by it.
float FloatField(const json& j, const std::string& where, const char* key, float fallback) {
    const json* v = Member(j, key);
    if (!v) return fallback;
    auto f = Engine::JsonValues::FloatNumber(*v);
    if (!f) throw BadField("\"" + Field(where, key) + "\" is " + Shown(*v) + ", not a finite number");
    return *f;
}

bool BoolField(const json& j, const std::string& where, const char* key) {
    const json* v = Member(j, key);
    if (!v) return false;
    if (!v->is_boolean()) throw BadField("\"" + Field(where, key) + "\" is " + Shown(*v) + ", not true or false");
    return v->get<bool>();
}

std::string TextField(const json& j, const std::string& where, const char* key, const char* fallback) {
    const json* v = Member(j, key);
    if (!v) return fallback;
    if (!v->is_string()) throw BadField("\"" + Field(where, key) + "\" is " + Shown(*v) + ", not a text");
    return v->get<std::string>();
}

// Only "color" is required. A missing "entity" is looked up as "none", and the remaining fields
// fall back to empty, zero or false.
ColorPrefabRelation ParseRow(const json& j, const std::string& where) {
    if (!j.is_object()) throw BadField("\"" + where + "\" is " + Shown(j) + ", not an object");
    const std::string entityName = TextField(j, where, "entity", "none");
    auto entity = MapEntityFromString(entityName);
    if (!entity) throw BadField("\"" + Field(where, "entity") + "\" is the unknown entity " + Shown(json(entityName)));
    const json* color = Member(j, "color");
    if (!color) throw BadField("\"" + where + "\" has no \"color\"");
    Engine::Color c;
    try {
        c = ParseJsonColor(*color);
    } catch (const std::runtime_error& e) {
        // Rethrown as BadField so that the message also says which row held the colour.
        throw BadField("\"" + Field(where, "color") + "\": " + e.what());
    }
    return ColorPrefabRelation(c, *entity, TextField(j, where, "prefab", ""), FloatField(j, where, "offset", 0.f),
                               BoolField(j, where, "isObstacle"), BoolField(j, where, "isEmpty"),
                               BoolField(j, where, "useGround"), BoolField(j, where, "usePairPosition"));
}

}  // namespace

// Yields nothing if the text does not parse, if "ground" or "teleporter" is missing, or if any row
// is bad. A missing "prefabs" list is accepted and leaves the rows empty.
std::optional<MapGeneratorSettings> LevelAssets::ParseLegend(std::string_view name, std::string_view text) const {
    const std::string label = "Map settings \"" + std::string(name) + "\"";
    try {
        const json j = json::parse(text);
        if (!j.is_object()) throw BadField(std::string("the file holds a JSON ") + j.type_name() + ", not an object");
        const json* ground = Member(j, "ground");
        const json* teleporter = Member(j, "teleporter");
        if (!ground) throw BadField("there is no \"ground\" row");
        if (!teleporter) throw BadField("there is no \"teleporter\" row");
        std::vector<ColorPrefabRelation> rows;
        if (const json* prefabs = Member(j, "prefabs")) {
            if (!prefabs->is_array()) throw BadField("\"prefabs\" is " + Shown(*prefabs) + ", not a list");
            for (size_t i = 0; i < prefabs->size(); ++i)
                rows.push_back(ParseRow((*prefabs)[i], "prefabs[" + std::to_string(i) + "]"));
        }
        return MapGeneratorSettings(std::string(name), ParseRow(*ground, "ground"), ParseRow(*teleporter, "teleporter"),
                                    std::move(rows));
    } catch (const std::exception& e) {
        Engine::Log::Warning(label + " could not be read: " + e.what());
        return std::nullopt;
    }
}

bool LevelAssets::LoadFromText(std::string_view levelsJson,
                               const std::vector<std::pair<std::string, std::string>>& legends,
                               std::string_view source) {
    // Both lists are emptied before anything is read, so a failed load does not bring back the old
    // content. Pointers obtained earlier from FindLegend, FindLevel or Levels are invalid from
    // here on.
    legends_.clear();
    levels_.clear();
    // Each legend sits in its own allocation, so the pointers the levels take stay valid while the
    // list grows.
    for (const auto& [name, text] : legends)
        if (auto legend = ParseLegend(name, text)) legends_.push_back(std::make_unique<MapGeneratorSettings>(*legend));

    const std::string file(source);
    json j;
    try {
        j = json::parse(levelsJson);
    } catch (const std::exception& e) {
        Engine::Log::Warning("Level records in " + file + " could not be read: " + e.what());
        return false;
    }
    const json* list = Member(j, "levels");
    if (!j.is_object() || !list || !list->is_array()) {
        Engine::Log::Warning("Level records in " + file + " could not be read: " +
                             (j.is_object() ? std::string("there is no \"levels\" list")
                                            : std::string("the file holds a JSON ") + j.type_name() +
                                                  ", not an object with a \"levels\" list"));
        return false;
    }
    // Each record keeps its own link, so a record that cannot name its next
    // level never shifts the links of the records after it.
    std::vector<std::optional<int>> nextNumbers;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string where = file + ": levels[" + std::to_string(i) + "]";
        try {
            if (!entry.is_object()) throw BadField("it is " + Shown(entry) + ", not an object");
            const json* numberValue = Member(entry, "number");
            if (!numberValue) throw BadField("it has no \"number\"");
            const std::optional<int> number = Engine::JsonValues::WholeNumber(*numberValue);
            if (!number) throw BadField("\"number\" is " + Shown(*numberValue) + ", not a whole number within 32 bits");
            // The first usable record with a number wins. A record that was left out does not
            // claim its number, so a later one may still use it.
            if (FindLevel(*number)) throw BadField("level " + std::to_string(*number) + " is listed twice");
            // A missing time limit counts as 0; a present one that is not a whole number drops the
            // level.
            auto whole = [&](const char* key) {
                const json* v = Member(entry, key);
                if (!v) return 0;
                auto n = Engine::JsonValues::WholeNumber(*v);
                if (!n) throw BadField(std::string("\"") + key + "\" is " + Shown(*v) + ", not a whole number of seconds");
                return *n;
            };
            const int three = whole("maxTime3Stars");
            const int two = whole("maxTime2Stars");
            const std::string legendName = TextField(entry, "", "mapSettings", "Default");
            const std::string music = TextField(entry, "", "soundBackground", "");
            Engine::Vector3 start(0.f);
            if (const json* s = Member(entry, "startLocation")) {
                if (!s->is_array() || s->size() != 3)
                    throw BadField("\"startLocation\" is " + Shown(*s) + ", not [x, y, z]");
                for (int k = 0; k < 3; ++k) {
                    auto f = Engine::JsonValues::FloatNumber((*s)[static_cast<size_t>(k)]);
                    if (!f) throw BadField("\"startLocation\" is " + Shown(*s) + ", not three finite numbers");
                    start[k] = *f;
                }
            }
            // A bad link is milder than a bad field: it only warns, and the level stays with no
            // next level.
            std::optional<int> next;
            if (const json* n = Member(entry, "nextLevel")) {
                next = Engine::JsonValues::WholeNumber(*n);
                if (!next)
                    Engine::Log::Warning(where + " (level " + std::to_string(*number) + "): \"nextLevel\" is " +
                                         Shown(*n) + ", not a level number; the level leads nowhere");
            }
            const MapGeneratorSettings* legend = FindLegend(legendName);
            // The level is still added when its settings are unknown, with a null legend that
            // users of the level must expect.
            if (!legend)
                Engine::Log::Warning(where + " (level " + std::to_string(*number) + ") names unknown map settings " +
                                     Shown(json(legendName)));
            // The checks that reject a record all stand above this line. levels_ and nextNumbers
            // must grow together, so a new check that throws belongs up there too; otherwise the
            // link indexes would no longer match.
            levels_.push_back(std::make_unique<LevelSettings>(*number, start, three, two, legend, nullptr, music));
            // The shown name is optional: one that is no text is left out, not the level.
            if (const json* name = Member(entry, "name")) {
                if (name->is_string())
                    levels_.back()->SetDisplayName(name->get<std::string>());
                else
                    Engine::Log::Warning(where + " (level " + std::to_string(*number) + "): \"name\" is " + Shown(*name) +
                                         ", not a text; the level is shown by its number");
            }
            nextNumbers.push_back(next);
        } catch (const std::exception& e) {
            Engine::Log::Warning(where + " could not be read and is left out: " + e.what());
        }
    }
    // Links wait until all levels exist, because a record may name one listed after it: level 1
    // can point to 2 before 2 has been read. An unknown number is logged and sets a null link.
    for (size_t i = 0; i < levels_.size(); ++i) {
        if (!nextNumbers[i]) continue;
        const LevelSettings* next = FindLevel(*nextNumbers[i]);
        if (!next)
            Engine::Log::Warning("Level " + std::to_string(levels_[i]->Number()) + " names unknown next level " +
                                 std::to_string(*nextNumbers[i]));
        levels_[i]->SetNextLevel(next);
    }
    // A well-formed list still counts as a failure if no record in it was usable.
    return !levels_.empty();
}

bool LevelAssets::LoadFromAssets() {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> legends;
    std::error_code ec;
    fs::path dir = Engine::Resources::AssetsRoot() / "Data" / "mapsettings";
    // With the error code passed in, a missing folder gives an empty loop instead of an exception.
    // The levels then load without legends, each with a warning.
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        // The file name without its extension becomes the legend's name, so "Default.json" serves
        // levels that give no "mapSettings".
        if (auto text = Engine::ReadFile(entry.path())) legends.emplace_back(entry.path().stem().string(), *text);
    }
    auto levels = Engine::Resources::LoadAssetText("Data/levels.json");
    // Returns before LoadFromText clears anything, so a missing level file leaves the current
    // content in place.
    if (!levels) {
        Engine::Log::Warning("Level records not found in " + (Engine::Resources::AssetsRoot() / "Data").string());
        return false;
    }
    return LoadFromText(*levels, legends, (Engine::Resources::AssetsRoot() / "Data" / "levels.json").string());
}

const MapGeneratorSettings* LevelAssets::FindLegend(std::string_view name) const {
    for (auto& l : legends_)
        if (l->Name() == name) return l.get();
    return nullptr;
}

// A plain search that returns null for an unknown number. LoadFromText also relies on it halfway
// through loading, to spot duplicates among the levels added so far.
const LevelSettings* LevelAssets::FindLevel(int number) const {
    for (auto& l : levels_)
        if (l->Number() == number) return l.get();
    return nullptr;
}

// Keeps the order of the records. The pointers are borrowed and last until the next load or the
// end of this object.
std::vector<const LevelSettings*> LevelAssets::Levels() const {
    std::vector<const LevelSettings*> out;
    for (auto& l : levels_) out.push_back(l.get());
    return out;
}

// Loaded once, at the first call, and shared after that. The load result is not passed on, so a
// failure shows as an empty set of levels. Returning the local object leaves each level and legend
// at its own heap address, so the links between them survive.
LevelAssets& LevelAssets::Shipped() {
    static LevelAssets assets = [] {
        LevelAssets a;
        a.LoadFromAssets();
        return a;
    }();
    return assets;
}
