#pragma once
// What a headless run shows, as JSON.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {
class World;
}

nlohmann::json BoardReport(Engine::World& world);
nlohmann::json LogReport(const std::vector<Engine::LogLine>& lines);
