#pragma once
// What the menus ask of the game manager and the level's sequences, in one
// place: the progress queries, level completion and scene changes.
#include <string>

class LevelSettings;

namespace Ashgrove::Level::UI::MenuFlow {

int GetLastLevelComplete();
int GetLevelScore(int level);
// The number of the level last played.
int CurrentLevel();
void NewLevelComplete(int level, int score, const std::string& nextScene);
void ResetCurrentLevel();
// Plays `level` through the game manager, loading `scene` afterwards.
void PlayLevel(const LevelSettings* level, const std::string& scene);
void LoadScene(const std::string& scene);
// Puts the game-over sequence back to its resting state.
void ResetGameOverSequence();

}  // namespace Ashgrove::Level::UI::MenuFlow
