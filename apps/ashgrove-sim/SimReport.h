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
// The progress record in memory and as stored, the level record to play and
// the scene the game manager loads next.
nlohmann::json ProgressReport();
// Every active button of the scene: name, caption, whether it can be pressed
// and its centre in screen pixels (origin lower left), where a scripted touch
// presses it.
nlohmann::json ButtonsReport(Engine::World& world);
nlohmann::json LogReport(const std::vector<Engine::LogLine>& lines);
