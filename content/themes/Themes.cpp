/*
 * Turns theme JSON into MaterialsSettings objects holding a list of named materials and a sky. The
 * small helpers check one value each and throw an error that names its path inside the file.
 * ParseTheme catches these errors, logs a warning and returns null, so a theme is either read
 * completely or not used. ShippedThemes loads the listed files on its first call and keeps the
 * result for the rest of the run.
 */
#include "content/themes/Themes.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/JsonValues.h"
#include "engine/resources/Resources.h"
#include "game/level/JsonColor.h"

using nlohmann::json;

namespace Content {
namespace {

using Engine::JsonValues::Member;
using Engine::JsonValues::Shown;

// Every value is checked before it is used: a theme is hand-written, and a
// number such as 1e300 is no float.
float Float(const json& j, const std::string& where) {
    auto f = Engine::JsonValues::FloatNumber(j);
    if (!f) throw std::runtime_error("\"" + where + "\" is " + Shown(j) + ", not a finite number");
    return *f;
}

std::string Text(const json& j, const std::string& where) {
    if (!j.is_string()) throw std::runtime_error("\"" + where + "\" is " + Shown(j) + ", not a text");
    return j.get<std::string>();
}

// Returns the same reference it was given, so a caller can check a value and loop over it in one
// expression. The reference lives only as long as the parsed document.
const json& Object(const json& j, const std::string& where) {
    if (!j.is_object()) throw std::runtime_error("\"" + where + "\" is " + Shown(j) + ", not an object");
    return j;
}

const json& Required(const json& j, const char* key, const std::string& where) {
    const json* v = Member(j, key);
    if (!v) throw std::runtime_error("\"" + where + "\" has no \"" + key + "\"");
    return *v;
}

// Adds the path to the colour parser's message, which knows nothing of where the value stood.
// Other exception types pass through without a path and are still caught in ParseTheme.
Engine::Color Colour(const json& j, const std::string& where) {
    try {
        return ParseJsonColor(j);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("\"" + where + "\": " + e.what());
    }
}

// Only "name" and "color" are required; the shader defaults to "Lit" and the emission to black.
std::shared_ptr<Engine::Material> ParseMaterial(const json& j, const std::string& where) {
    Object(j, where);
    const json* shader = Member(j, "shader");
    auto m = std::make_shared<Engine::Material>(shader ? Text(*shader, where + ".shader") : std::string("Lit"));
    m->name = Text(Required(j, "name", where), where + ".name");
    m->SetColor("_Color", Colour(Required(j, "color", where), where + ".color"));
    const json* emission = Member(j, "emission");
    m->SetColor("_EmissionColor", emission ? Colour(*emission, where + ".emission") : Engine::Color(0.f, 0.f, 0.f, 1.f));
    // Applied after "color" and "emission", so an entry here for "_Color" or "_EmissionColor"
    // overrides them.
    if (const json* colors = Member(j, "colors"))
        for (const auto& [prop, value] : Object(*colors, where + ".colors").items())
            m->SetColor(prop, Colour(value, where + ".colors." + prop));
    if (const json* floats = Member(j, "floats"))
        for (const auto& [prop, value] : Object(*floats, where + ".floats").items())
            m->SetFloat(prop, Float(value, where + ".floats." + prop));
    return m;
}

// The three gradient colours are required, while a missing exponent becomes 1.
std::shared_ptr<Engine::Material> ParseSky(const json& j) {
    Object(j, "sky");
    auto colour = [&](const char* key) { return Colour(Required(j, key, "sky"), std::string("sky.") + key); };
    auto number = [&](const char* key, float fallback) {
        const json* v = Member(j, key);
        return v ? Float(*v, std::string("sky.") + key) : fallback;
    };
    auto sky = Engine::RenderSettings::MakeGradientSky(colour("top"), colour("horizon"), colour("bottom"),
                                                       number("exponent", 1.f));
    // The scene's light rides on the sky, so one theme sets the whole mood.
    if (Member(j, "ambientSky")) sky->SetColor("_AmbientSkyColor", colour("ambientSky"));
    // The optional values are set only when the theme has them, so a missing key leaves the
    // property untouched instead of writing a zero. The 0 fallbacks below are therefore never
    // used.
    if (Member(j, "ambientGround")) sky->SetColor("_AmbientGroundColor", colour("ambientGround"));
    if (Member(j, "sun")) sky->SetColor("_SunColor", colour("sun"));
    if (Member(j, "sunIntensity")) sky->SetFloat("_SunIntensity", number("sunIntensity", 0.f));
    if (Member(j, "bloomIntensity")) sky->SetFloat("_BloomIntensity", number("bloomIntensity", 0.f));
    if (Member(j, "exposure")) sky->SetFloat("_Exposure", number("exposure", 0.f));
    return sky;
}

}  // namespace

// Base names without folder or extension: "moonlit" is loaded from Data/themes/moonlit.json. Their
// order is also the order of the loaded themes.
const std::vector<std::string>& ThemeFiles() {
    static const std::vector<std::string> files = {"candlelight", "moonlit", "autumn"};
    return files;
}

// Malformed or empty text makes json::parse throw, which ends in the same warning and null result
// as a bad value. Callers must check for null.
std::shared_ptr<MaterialsSettings> ParseTheme(std::string_view fileName, std::string_view text) {
    try {
        const json j = json::parse(text);
        if (!j.is_object()) throw std::runtime_error(std::string("the file holds a JSON ") + j.type_name() + ", not an object");
        auto theme = std::make_shared<MaterialsSettings>();
        const json* name = Member(j, "name");
        theme->name = name ? Text(*name, "name") : std::string(fileName);
        const json& materials = Required(j, "materials", "theme");
        if (!materials.is_array()) throw std::runtime_error("\"materials\" is " + Shown(materials) + ", not a list");
        for (size_t i = 0; i < materials.size(); ++i) {
            auto material = ParseMaterial(materials[i], "materials[" + std::to_string(i) + "]");
            // Names are not checked for duplicates; two materials with the same name both stay in
            // the list, in file order.
            theme->materials.push_back({material->name, material});
        }
        theme->SkyboxMaterial = ParseSky(Required(j, "sky", "theme"));
        theme->SkyboxMaterial->name = theme->name + "Sky";
        return theme;
    } catch (const std::exception& e) {
        Engine::Log::Warning("Theme \"" + std::string(fileName) + "\" could not be read: " + e.what());
        return nullptr;
    }
}

// A theme that is missing or unreadable is left out and the later ones move up: without "moonlit",
// "autumn" sits at index 1. If none can be read, the list is empty.
const RandomMaterialConfig& ShippedThemes() {
    static const RandomMaterialConfig config = [] {
        RandomMaterialConfig c;
        for (const std::string& file : ThemeFiles()) {
            auto text = Engine::Resources::LoadAssetText("Data/themes/" + file + ".json");
            if (!text) {
                Engine::Log::Warning("Theme \"" + file + "\" is missing");
                continue;
            }
            if (auto theme = ParseTheme(file, *text)) c.allConfigs.push_back(std::move(theme));
        }
        return c;
    }();
    return config;
}

}  // namespace Content
