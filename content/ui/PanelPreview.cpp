// Opening a menu panel by name, for screenshots and headless runs that want
// to see a panel without playing up to it.
#include <memory>
#include <string>

#include "content/ui/GameplayMenus.h"
#include "engine/core/World.h"
#include "game/ui/LevelMenuMgr.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SubPanel.h"

namespace Content {

using namespace Ashgrove::Level::UI;

namespace {
// Opens its panel in its first frame and goes away.
class PanelPreview : public Engine::Component {
public:
    std::string panel;
    void Update() override {
        // The result is ignored: a panel that cannot be opened is not tried again. Destroy is
        // given this component, not the game object, which also carries the menu manager.
        OpenPanelForPreview(world(), panel.c_str());
        world().Destroy(this);
    }
};
}  // namespace

// Has to list the same eight names that OpenPanelForPreview handles. A null pointer is replaced
// first, since a std::string must not be built from null, and the comparison is then by content.
bool IsPreviewPanel(const char* panel) {
    const std::string name = panel ? panel : "";
    for (const char* known : {"pause", "options", "audio", "levels", "gameover", "win", "controls", "comfort"})
        if (name == known) return true;
    return false;
}

// Waits for the "Gameplay" scene, because the menus do not exist before it. The name is copied, so
// the caller's pointer need not outlive this call.
void PreviewPanelOnLoad(Engine::World& world, const char* panel) {
    const std::string name = panel ? panel : "";
    // Shared by every copy of the listener, so the preview happens once even though the listener
    // stays registered. Loading another scene first, such as a title screen, leaves it pending.
    auto pending = std::make_shared<bool>(true);
    world.sceneLoaded.AddListener([name, pending](const std::string& scene) {
        if (!*pending || scene != "Gameplay" || !LevelMenuMgr::Get()) return;
        *pending = false;
        LevelMenuMgr::Get()->gameObject().AddComponent<PanelPreview>().panel = name;
    });
}

// Goes through the menus' own calls, opening parent panels first where one is needed. Returns
// false without a menu manager, for an unknown name or for a missing sub panel. In that last case
// the options panel is already open.
bool OpenPanelForPreview(Engine::World& world, const char* panel) {
    LevelMenuMgr* menus = LevelMenuMgr::Get();
    if (!menus) return false;
    const std::string name = panel ? panel : "";
    if (name == "pause") {
        menus->OpenPause();
        if (menus->_pauseButton) menus->_pauseButton->SetActive(false);
    } else if (name == "options") {
        menus->OpenOptions(menus->_optionsButton.get());
    } else if (name == "audio") {
        menus->OpenOptions(menus->_optionsButton.get());
        menus->OpenAudioPanel(menus->_optionsMenu.get());
    } else if (name == "levels") {
        menus->OpenPause();
        if (menus->_pauseMenu)
            if (auto* p = menus->_pauseMenu->GetComponent<PauseMenu>()) p->OpenLevels();
    } else if (name == "controls" || name == "comfort") {
        menus->OpenOptions(menus->_optionsButton.get());
        // These names must match the ones BuildControlsPanel and BuildComfortPanel give their
        // panels.
        Engine::Transform* t = menus->transform().Find(name == "controls" ? "ControlsPanel" : "ComfortPanel");
        Engine::GameObject* sub = t ? &t->gameObject() : nullptr;
        if (!sub || !sub->GetComponent<SubPanel>()) return false;
        sub->GetComponent<SubPanel>()->Open(menus->_optionsMenu.get());
    } else if (name == "gameover") {
        menus->OpenGameOver();
    } else if (name == "win") {
        menus->OpenWin(3);
    } else {
        return false;
    }
    (void)world;
    return true;
}

}  // namespace Content
