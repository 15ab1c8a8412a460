#pragma once
// The shipped visual themes (Assets/Data/themes/*.json): warm candlelight,
// moonlit blue and autumn dusk, each with its sky and its light.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/fx/MaterialsSettings.h"
#include "game/fx/RandomMaterialConfig.h"

namespace Content {

// The theme files the game ships, in drawing order.
const std::vector<std::string>& ThemeFiles();

// A theme from its JSON text; null with a warning when the text is unusable.
std::shared_ptr<MaterialsSettings> ParseTheme(std::string_view fileName, std::string_view text);

// Every shipped theme, read once; the holder the game manager draws from.
const RandomMaterialConfig& ShippedThemes();

}  // namespace Content
