#pragma once
// The component that lives for the whole run: the progress record and the
// rules that change it (completion, best stars, unlocking, the level to play),
// the chain of level records, the scene names and the loading of levels and
// menus, the play flag, and the restore of a lost level.
//
// Other components reach it through `GameManager::Get`. Everything runs on the
// main loop; scene loads asked for here happen at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameData.h"
#include "game/level/LevelData.h"

class PlayerMovement;
class UIInputInjecter;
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
    // Fired when "Gameplay" has loaded and when a restore has finished: keys go
    // back, the clock restarts.
    Engine::Event<> StartGame;
    // Editor-set: the menu input injector every scene's menus share.
    Engine::Ref<UIInputInjecter> inputActions;
    // The scene `ChargeNextLevel` loads; empty until something names one, and
    // then "Gameplay" unless a completion or the level selection says otherwise.
    std::string _nextScene;

    // --- progress
    // The saved current level number.
    int CurrentLevel() const { return _gameData.currentLevel; }
    // The record in memory (read-only; the operations below change it).
    const GameData& gameData() const { return _gameData; }
    // Records a won level: best stars kept, highest level raised, saved; then
    // loads `nextLevel` (a scene name: "Gameplay", or "MainMenu" after the last
    // level). The caller sets `currentLevel` to the level to play next (none
    // after the last one) before calling.
    void NewLevelComplete(int level, int score, const std::string& nextLevel);
    // The main menu's play: continues with the saved level, or starts again
    // from the first level once the whole game has been completed.
    void ChargeOrReload();
    // Saves `currentLevel`'s number as the current level and loads
    // `_nextScene` ("Gameplay" when none); a level beyond `levelsAvailables`
    // sends the player to the main menu with the first level current.
    void ChargeNextLevel();
    // Highest level completed; 0 when none.
    int GetLastLevelComplete();
    // Best stars of a level; 0 for a level not completed or beyond the
    // highest completed one.
    int GetLevelScore(int level) const;
    // Reads "Gamedata" and selects its level. An absent record starts fresh;
    // an unreadable one is set aside under "Gamedata.unreadable" with a
    // warning, and play starts fresh too.
    void LoadGameData();
    // Writes the record to "Gamedata".
    // False when the store could not write it (the store says why).
    bool SaveGameData();
    // The number in a name made of a word, "_" and a number ("Level_12" is
    // 12); -1 when there is none.
    static int ParseLevel(std::string_view levelName);

    // --- scenes
    // Starts the running level afresh: reloads the active scene.
    void ResetCurrentLevel();
    // After every scene load: "Gameplay" fires `StartGame`.
    void OnSceneLoaded(const std::string& scene);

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

    // The loss and the finish reach the in-level menus through these: the
    // menu coordinator of the level listens to the events.
    Engine::Event<> OnOpenGameOver;
    Engine::Event<int> OnOpenWin;
    void OpenGameOver();
    void OpenWin(int stars);

    // Draws a theme and makes its sky the scene's; runs on every scene load.
    void SetRandomSkyMat();

    void Awake() override;
    void OnDestroy() override;

private:
    GameData _gameData;
};
