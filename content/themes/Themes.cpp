#include "content/themes/Themes.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"
#include "game/level/JsonColor.h"

using nlohmann::json;

namespace Content {
namespace {

std::shared_ptr<Engine::Material> ParseMaterial(const json& j) {
    auto m = std::make_shared<Engine::Material>(j.value("shader", "Lit"));
    m->name = j.at("name").get<std::string>();
    m->SetColor("_Color", ParseJsonColor(j.at("color")));
    m->SetColor("_EmissionColor",
                j.contains("emission") ? ParseJsonColor(j["emission"]) : Engine::Color(0.f, 0.f, 0.f, 1.f));
    if (j.contains("colors"))
        for (const auto& [prop, value] : j["colors"].items()) m->SetColor(prop, ParseJsonColor(value));
    if (j.contains("floats"))
        for (const auto& [prop, value] : j["floats"].items()) m->SetFloat(prop, value.get<float>());
    return m;
}

std::shared_ptr<Engine::Material> ParseSky(const json& j) {
    auto sky = Engine::RenderSettings::MakeGradientSky(ParseJsonColor(j.at("top")), ParseJsonColor(j.at("horizon")),
                                                       ParseJsonColor(j.at("bottom")), j.value("exponent", 1.f));
    // The scene's light rides on the sky, so one theme sets the whole mood.
    if (j.contains("ambientSky")) sky->SetColor("_AmbientSkyColor", ParseJsonColor(j["ambientSky"]));
    if (j.contains("ambientGround")) sky->SetColor("_AmbientGroundColor", ParseJsonColor(j["ambientGround"]));
    if (j.contains("sun")) sky->SetColor("_SunColor", ParseJsonColor(j["sun"]));
    if (j.contains("sunIntensity")) sky->SetFloat("_SunIntensity", j["sunIntensity"].get<float>());
    if (j.contains("bloomIntensity")) sky->SetFloat("_BloomIntensity", j["bloomIntensity"].get<float>());
    if (j.contains("exposure")) sky->SetFloat("_Exposure", j["exposure"].get<float>());
    return sky;
}

}  // namespace

const std::vector<std::string>& ThemeFiles() {
    static const std::vector<std::string> files = {"candlelight", "moonlit", "autumn"};
    return files;
}

std::shared_ptr<MaterialsSettings> ParseTheme(std::string_view fileName, std::string_view text) {
    try {
        const json j = json::parse(text);
        auto theme = std::make_shared<MaterialsSettings>();
        theme->name = j.value("name", std::string(fileName));
        for (const auto& entry : j.at("materials")) {
            auto material = ParseMaterial(entry);
            theme->materials.push_back({material->name, material});
        }
        theme->SkyboxMaterial = ParseSky(j.at("sky"));
        theme->SkyboxMaterial->name = theme->name + "Sky";
        return theme;
    } catch (const std::exception& e) {
        Engine::Log::Warning("Theme \"" + std::string(fileName) + "\" could not be read: " + e.what());
        return nullptr;
    }
}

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
