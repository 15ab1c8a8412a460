// A win that cannot be saved: the player is told on screen, with the folder,
// and the log never claims that the game data was saved.
#include <filesystem>
#include <fstream>
#include <random>

#include "FlowFixture.h"
#include "engine/ui/Text.h"
#include "game/ui/SaveNotice.h"

using namespace FlowTest;
namespace fs = std::filesystem;

TEST(SaveFailure, AWinThatCannotBeSavedIsShownToThePlayerAndNotLoggedAsSaved) {
    std::random_device rd;
    const fs::path root = fs::temp_directory_path() / ("ashgrove-savefail-" + std::to_string(rd()));
    fs::create_directories(root);
    // The data folder's place is taken by a file, so no write can succeed.
    const fs::path blocked = root / "data";
    std::ofstream(blocked) << "not a folder";
    Engine::PlayerPrefs::ResetInMemory();
    Engine::PlayerPrefs::OpenIn(blocked);
    Ashgrove::Core::SaveNotice::Reset();
    {
        Game g("", true);
        g.gm().currentLevel = Level(1);
        g.gm().ChargeNextLevel();
        g.Frames(2);
        g.log.Clear();
        ASSERT_TRUE(Ashgrove::Core::SaveNotice::Showing()) << "entering the level could not be saved either";

        const LevelSettings* next = Level(1)->NextLevel();
        g.gm().currentLevel = next;
        g.gm().NewLevelComplete(1, 3, GameManager::GAMEPLAY_NAME);
        g.Frames(2);

        EXPECT_FALSE(g.log.Contains("Game data saved"));
        EXPECT_TRUE(g.log.Contains("Game data could not be saved"));
        bool why = false;
        for (const auto& line : g.log.Lines())
            why = why || (line.text.find("could not be saved in " + blocked.string()) != std::string::npos &&
                          line.text.find("Not a directory") != std::string::npos);
        EXPECT_TRUE(why) << "the log says where and why";

        // The notice in the new scene names the folder.
        Engine::GameObject* panel = g.world.Find("SaveNoticeCanvas/SaveNotice");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->activeInHierarchy());
        auto* label = panel->GetComponentInChildren<Engine::Text>(true);
        ASSERT_NE(label, nullptr);
        EXPECT_NE(label->text.find("Progress could not be saved in " + blocked.string()), std::string::npos)
            << label->text;
        EXPECT_EQ(g.gm().gameData().levelsScore, std::vector<int32_t>({3})) << "the win is still held for this run";

        // The notice goes after a few seconds.
        g.Frames(60 * 8);
        EXPECT_FALSE(panel->activeInHierarchy());
    }
    Engine::PlayerPrefs::ResetInMemory();
    Ashgrove::Core::SaveNotice::Reset();
    fs::remove_all(root);
}

TEST(SaveFailure, NoNoticeWhileSavesSucceed) {
    Engine::PlayerPrefs::ResetInMemory();
    Ashgrove::Core::SaveNotice::Reset();
    Game g;
    g.gm().currentLevel = Level(1);
    g.gm().ChargeNextLevel();
    g.Frames(2);
    EXPECT_FALSE(Ashgrove::Core::SaveNotice::Showing());
    Engine::GameObject* canvas = g.world.Find("SaveNoticeCanvas");
    ASSERT_NE(canvas, nullptr);
    Engine::Transform* panel = canvas->transform().Find("SaveNotice");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().activeInHierarchy());
}
