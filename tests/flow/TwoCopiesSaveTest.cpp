// Two copies of the game on one data folder, as two real processes: each
// wins levels of its own and saves after every win while a third process
// keeps reading the file and starting afresh on it. No read ever meets a torn or empty file, and no
// win of either copy is lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/flow/GameData.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWinsEach = 25;

// One copy of the game: wins level `first`, `first + 2`, ... with 1 to 3
// stars, saving the record after each win as the game manager does.
[[noreturn]] void PlayAsOneCopy(const fs::path& file, int first) {
    Engine::Log::SetEchoToStderr(false);
    Engine::SettingsStore store;
    store.Open(file);
    store.SetTextMerge("Gamedata", GameData::MergeStored);
    GameData mine;
    for (int i = 0; i < kWinsEach; ++i) {
        const int level = first + 2 * i;
        if (mine.levelsScore.size() < static_cast<size_t>(level)) mine.levelsScore.resize(static_cast<size_t>(level), 0);
        mine.levelsScore[static_cast<size_t>(level) - 1] = 1 + level % 3;
        mine.lastLevelUnLock = std::max(mine.lastLevelUnLock, level);
        mine.currentLevel = level + 1;
        // A setting of its own in between, as a volume slider writes.
        store.SetInt("Volume" + std::to_string(first), i);
        if (!store.SetString("Gamedata", mine.ToXml())) ::_exit(2);
        if (auto merged = GameData::FromXml(store.GetString("Gamedata"))) mine = *merged;
    }
    ::_exit(0);
}

}  // namespace

TEST(TwoCopiesSave, NoTornReadAndNoLostWin) {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("ashgrove-two-copies-" + std::to_string(rd()));
    fs::create_directories(dir);
    const fs::path file = dir / "settings.json";

    pid_t copies[2];
    for (int k = 0; k < 2; ++k) {
        copies[k] = ::fork();
        ASSERT_GE(copies[k], 0);
        if (copies[k] == 0) PlayAsOneCopy(file, 1 + k);
    }
    // The third copy: every whole read is a complete settings document.
    int reads = 0, torn = 0, starts = 0, refused = 0;
    std::string example;
    int status[2] = {-1, -1};
    while (true) {
        if (auto text = Engine::ReadFile(file)) {
            ++reads;
            const auto j = nlohmann::json::parse(*text, nullptr, false);
            const bool whole = !j.is_discarded() && j.is_object() &&
                               (!j.contains("strings") || !j["strings"].contains("Gamedata") ||
                                GameData::FromXml(j["strings"]["Gamedata"].get<std::string>()).has_value());
            if (!whole) {
                ++torn;
                example = *text;
            }
        }
        // A copy starting now reads the settings through the store, as the
        // game does, and never finds them unreadable.
        {
            Engine::SettingsStore starting;
            ++starts;
            if (!starting.Open(file)) ++refused;
        }
        bool done = true;
        for (int k = 0; k < 2; ++k) {
            if (status[k] != -1) continue;
            int s = 0;
            const pid_t r = ::waitpid(copies[k], &s, WNOHANG);
            if (r == copies[k]) status[k] = WIFEXITED(s) ? WEXITSTATUS(s) : 100;
            else done = false;
        }
        if (done) break;
    }
    EXPECT_EQ(status[0], 0);
    EXPECT_EQ(status[1], 0);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(torn, 0) << "a reader saw:\n" << example;
    EXPECT_EQ(refused, 0) << "of " << starts << " starts, some found the file unreadable";

    Engine::SettingsStore after;
    ASSERT_TRUE(after.Open(file));
    auto record = GameData::FromXml(after.GetString("Gamedata"));
    ASSERT_TRUE(record);
    ASSERT_EQ(record->levelsScore.size(), static_cast<size_t>(2 * kWinsEach));
    for (int level = 1; level <= 2 * kWinsEach; ++level)
        EXPECT_EQ(record->levelsScore[static_cast<size_t>(level) - 1], 1 + level % 3) << "the win of level " << level;
    EXPECT_EQ(record->lastLevelUnLock, 2 * kWinsEach);
    EXPECT_EQ(after.GetInt("Volume1", -1), kWinsEach - 1) << "each copy's own settings survive the other's saves";
    EXPECT_EQ(after.GetInt("Volume2", -1), kWinsEach - 1);
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"}) << "no temporary or set-aside file";
    fs::remove_all(dir);
}
