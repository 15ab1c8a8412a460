#pragma once
// The component that lives for the whole run: the chain of level records and
// the level to play, the scene names, and the play flag.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/level/LevelData.h"

class PlayerMovement;
class MaterialsSettings;
class RandomMaterialConfig;

class GameManager : public Engine::Component {
public:
    static Engine::Ref<GameManager> Get;

    static inline const std::string MAIN_MENU_NAME = "MainMenu";
    static inline const std::string LEVELS_MENU_NAME = "LevelsMenu";
    static inline const std::string GAMEPLAY_NAME = "Gameplay";

    bool IsPlaying = false;
    // Editor-set: the first record of the level chain.
    const LevelSettings* firstLevel = nullptr;
    const LevelSettings* currentLevel = nullptr;
    // The theme drawn at the last scene load; material assigners read it.
    std::shared_ptr<const MaterialsSettings> materialsSettings;
    // Editor-set: the themes to draw from; when unset, no theme is drawn and
    // the sky is left alone.
    const RandomMaterialConfig* randomMaterial = nullptr;
    bool InvertYAxis = false;
    // Editor-set: the highest level this build lets the player enter; -1 for no limit.
    int levelsAvailables = -1;
    // Editor-set: the level records.
    std::vector<const LevelSettings*> _levelSettings;
    // The restore list: wax pieces of the running level.
    std::vector<Engine::Ref<Engine::GameObject>> ObjectsUnactive;
    Engine::Event<> StartGame;

    // Selects `currentLevel` by number along the chain from `firstLevel`,
    // falling back to `firstLevel`.
    void LoadLevelSettings(int actualLevel);

    // The avatar's movement, looked up when a restore starts.
    Engine::Ref<PlayerMovement> playerMovement;

    // The restore list: wax pieces add themselves before their first frame.
    void AddElementToRestore(Engine::GameObject* elementGO);
    void RemoveelementToRestore(Engine::GameObject* elementGO);
    // Rewinds the lost level to its start; the board comes back when the
    // rewind has finished.
    void Restore();
    void CheckAvatarStartPosition();

    // Entry points of the in-level menus, reached from the loss and the
    // finish; they log until the menus hook in.
    Engine::Event<> OnOpenGameOver;
    Engine::Event<int> OnOpenWin;
    void OpenGameOver();
    void OpenWin(int stars);

    // Draws a theme and makes its sky the scene's; runs on every scene load.
    void SetRandomSkyMat();

    void Awake() override;
};
