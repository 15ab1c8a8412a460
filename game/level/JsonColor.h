#pragma once
// The one way the game's data files write a colour: [r, g, b] or
// [r, g, b, a] in 0..1, or "#RRGGBB" read as an image pixel is. Level
// legends and themes both use it, so a colour copied between them means
// the same.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

// Throws std::runtime_error for anything else, naming what it expected.
Engine::Color ParseJsonColor(const nlohmann::json& j);
