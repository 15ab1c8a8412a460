#pragma once
// The menus as a player sees them at the end of a run.
#include <nlohmann/json.hpp>

namespace Engine {
class World;
}

// The in-level panels shown ("openPanels", by name), the selected widget's
// path ("selected", null when none), the time scale and whether play runs.
nlohmann::json MenusReport(Engine::World& world);
