#pragma once
// What a level author wants to see of the board's elements after a run: the
// keys (lying, held, flying, in their lock), the doors (open or closed), and
// whether the level is won or lost.
#include <nlohmann/json.hpp>

namespace Engine {
class World;
}

nlohmann::json ElementsReport(Engine::World& world);

// Adds to a move's record the keys held (carried or flying), the doors open,
// whether the level is won and whether it is lost.
void AddElementsSummary(Engine::World& world, nlohmann::json& record);
