/*
 * Reports which menu panels and tutorial parts are active, what is selected and whether time and
 * play run, all read from the live scene.
 */
#include "SimMenus.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/GameManager.h"
#include "game/ui/LevelMenuMgr.h"

nlohmann::json MenusReport(Engine::World& world) {
    nlohmann::json out;
    nlohmann::json open = nlohmann::json::array();
    if (auto* menus = Ashgrove::Level::UI::LevelMenuMgr::Get()) {
        for (auto& child : menus->transform().children()) {
            Engine::GameObject& go = child->gameObject();
            // Panels are the children that cover the canvas; the buttons are not panels.
            if (go.activeSelf() && go.transform().Find("Card")) open.push_back(go.name());
        }
    }
    // A tutorial's active children are listed as "TouchTutorial/<child>", so that they can be told
    // from panels in the same list. A tutorial absent from the scene adds nothing.
    for (const char* name : {"TouchTutorial", "GamepadTutorial"})
        if (Engine::GameObject* tutorial = world.Find(name))
            for (auto& child : tutorial->transform().children())
                if (child->gameObject().activeSelf()) open.push_back(std::string(name) + "/" + child->gameObject().name());
    out["openPanels"] = open;
    auto* es = Engine::EventSystem::current();
    Engine::GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    out["selected"] = selected ? nlohmann::json(selected->path()) : nlohmann::json(nullptr);
    out["timeScale"] = world.time().timeScale;
    // Without a game manager, play counts as stopped.
    out["isPlaying"] = GameManager::Get ? GameManager::Get->IsPlaying : false;
    return out;
}
