// The game manager's progress rules: the stored record, level completion,
// best stars, unlocking, and the move from one level (or menu) to the next.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/flow/GameManager.h"

namespace {

constexpr std::string_view kGameDataKey = "Gamedata";
// Where a record that cannot be read is kept, so saving a fresh one does not
// wipe out what may still be recovered by hand.
constexpr std::string_view kUnreadableKey = "Gamedata.unreadable";

}  // namespace

void GameManager::LoadGameData() {
    // Another copy of the game on the same folder may have saved a win since
    // this one read the record: the store keeps both.
    Engine::PlayerPrefs::Store().SetTextMerge(std::string(kGameDataKey), GameData::MergeStored);
    const std::string text = Engine::PlayerPrefs::GetString(kGameDataKey, "");
    std::string why;
    std::vector<std::string> notes;
    if (text.empty()) {
        _gameData = GameData();
    } else if (auto read = GameData::FromXml(text, &why, &notes)) {
        _gameData = *read;
        for (const std::string& note : notes) Engine::Log::Warning("Game data: " + note);
    } else {
        Engine::Log::Warning("Game data could not be read (" + why + "); it is kept under \"" +
                             std::string(kUnreadableKey) + "\" and play starts afresh");
        Engine::PlayerPrefs::SetString(kUnreadableKey, text);
        _gameData = GameData();
    }
    LoadLevelSettings(_gameData.currentLevel);
}

bool GameManager::SaveGameData() {
    if (!Engine::PlayerPrefs::SetString(kGameDataKey, _gameData.ToXml())) {
        // The store has said why; the player is told by the save notice.
        Engine::Log::Warning("Game data could not be saved");
        return false;
    }
    // The stored record may now hold wins another copy of the game saved.
    if (auto merged = GameData::FromXml(Engine::PlayerPrefs::GetString(kGameDataKey, ""))) {
        const int32_t current = _gameData.currentLevel;
        _gameData = *merged;
        _gameData.currentLevel = current;
    }
    Engine::Log::Info("Game data saved");
    return true;
}

void GameManager::NewLevelComplete(int level, int score, const std::string& nextLevel) {
    _nextScene = nextLevel;
    _gameData.lastLevelUnLock = std::max(level, _gameData.lastLevelUnLock);
    _gameData.currentLevel = level;
    // Entry i is level i + 1's. A level won before the ones below it (played
    // straight from the command line) leaves those at 0 stars rather than
    // taking their places. A level numbered below 1 has no entry to keep.
    if (level >= 1 && level <= GameData::kLevelNumberLimit) {
        auto& scores = _gameData.levelsScore;
        const size_t index = static_cast<size_t>(level) - 1;
        if (scores.size() <= index) {
            scores.resize(index, 0);
            scores.push_back(score);
        } else if (scores[index] < score) {
            scores[index] = score;
        }
    }
    // The win and the level that follows it go to disk in one write, so a
    // game stopped at any moment either has both or neither.
    ChargeNextLevel();
}

void GameManager::ChargeNextLevel() {
    ObjectsUnactive.clear();
    if (_nextScene.empty()) _nextScene = GAMEPLAY_NAME;
    // After the last level nothing follows: the level just won stays current.
    if (!currentLevel) LoadLevelSettings(_gameData.currentLevel);
    if (currentLevel) _gameData.currentLevel = currentLevel->Number();
    const int32_t entered = _gameData.currentLevel;
    const bool beyondTheLimit = levelsAvailables >= 0 && _gameData.currentLevel > levelsAvailables;
    if (beyondTheLimit) {
        currentLevel = firstLevel;
        if (firstLevel) _gameData.currentLevel = firstLevel->Number();
    }
    SaveGameData();
    Engine::Log::Info("Current: " + std::to_string(entered));
    if (beyondTheLimit) {
        Engine::Log::Info("LOAD MAIN MENU");
        world().LoadScene(MAIN_MENU_NAME);
        return;
    }
    world().LoadScene(_nextScene);
}

void GameManager::ChargeOrReload() {
    // Left by the completion of the last level: the game starts over.
    if (_nextScene == MAIN_MENU_NAME) {
        currentLevel = _levelSettings.empty() ? firstLevel : _levelSettings.front();
        _nextScene = GAMEPLAY_NAME;
    }
    ChargeNextLevel();
}

int GameManager::GetLastLevelComplete() { return _gameData.lastLevelUnLock; }

int GameManager::GetLevelScore(int level) const {
    if (level > _gameData.lastLevelUnLock || level < 1) return 0;
    if (_gameData.levelsScore.size() < static_cast<size_t>(level)) return 0;
    return _gameData.levelsScore[static_cast<size_t>(level) - 1];
}

int GameManager::ParseLevel(std::string_view levelName) {
    Engine::Log::Info(levelName);
    const size_t first = levelName.find('_');
    if (first == std::string_view::npos) return -1;
    std::string_view piece = levelName.substr(first + 1);
    piece = piece.substr(0, piece.find('_'));
    // Blanks around the number and a leading sign read as they would in any
    // whole number.
    while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) piece.remove_prefix(1);
    while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.remove_suffix(1);
    if (!piece.empty() && piece.front() == '+') {
        piece.remove_prefix(1);
        if (!piece.empty() && piece.front() == '-') return -1;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) return -1;
    return value;
}
