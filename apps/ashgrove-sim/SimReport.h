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
// The avatar, its body and its moves, and the play state.
nlohmann::json AvatarReport(Engine::World& world);
nlohmann::json LogReport(const std::vector<Engine::LogLine>& lines);
