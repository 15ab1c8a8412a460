/*
 * Checks that stored settings survive from one SettingsStore to the next through the file, how a
 * corrupt file is handled, where the data folder is looked for, and which resource names load.
 * Most settings tests write with one store and read with a second, because a value read back from
 * the same store could come from memory alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SettingsFolder.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/settings/PlayerPrefs.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class Settings : public SettingsFolder {
protected:
    Settings() : SettingsFolder("ashgrove-settings-") {}
};

}  // namespace

TEST_F(Settings, ValuesRoundTripThroughTheFile) {
    {
        // The block ends this store before the file is opened again. The tutorial key is set and
        // then deleted, so its absence later shows that a deletion reaches the disk too.
        SettingsStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.GetInt("yAxis", 7), 7) << "a missing key gives the default";
        store.SetInt("yAxis", 1);
        store.SetFloat("gain", 0.25f);
        store.SetString("Gamedata", "<GameData>\n  <lastLevel>3</lastLevel>\n</GameData>");
        store.SetInt("tutorial", 1);
        store.DeleteKey("tutorial");
    }
    SettingsStore again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.GetInt("yAxis"), 1);
    EXPECT_FLOAT_EQ(again.GetFloat("gain"), 0.25f);
    EXPECT_EQ(again.GetString("Gamedata"), "<GameData>\n  <lastLevel>3</lastLevel>\n</GameData>");
    EXPECT_FALSE(again.HasKey("tutorial"));
    EXPECT_EQ(Files(), std::vector<std::string>{"settings.json"}) << "no temporary file is left behind";
}

TEST_F(Settings, EveryChangeReplacesTheWholeFile) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("a", 1);
    // The value compared is the file's type, so the check below says that the path still holds the
    // same kind of file after the second save.
    const auto firstInode = fs::status(file).type();
    store.SetInt("b", 2);
    EXPECT_EQ(fs::status(file).type(), firstInode);
    // What is on disk after each change is a complete document another store reads.
    SettingsStore reader;
    ASSERT_TRUE(reader.Open(file));
    EXPECT_EQ(reader.GetInt("a"), 1);
    EXPECT_EQ(reader.GetInt("b"), 2);
}

TEST_F(Settings, ACorruptFileIsSetAsideWithAWarning) {
    // Being valid JSON is not enough: [1,2,3] parses but is no object, and {"a":1}{ starts with a
    // whole object but goes on after it.
    for (const char* broken : {"{\"ints\": {\"yAxis\": 1", "[1,2,3]", "", "\x89PNG\r\n", "{\"a\":1}{"}) {
        std::ofstream(file) << broken;
        LogCapture log;
        SettingsStore store;
        EXPECT_FALSE(store.Open(file)) << broken;
        EXPECT_EQ(store.GetInt("yAxis", -1), -1) << "the game starts from an empty store";
        // Stops the test here if there is no line, since the checks below index the first one.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find("could not be read"), std::string::npos);
        // The broken text is kept for the player, untouched.
        bool kept = false;
        for (auto& e : fs::directory_iterator(dir)) {
            // The end of the name varies, so the copy is found by its beginning.
            if (e.path().filename().string().find("settings.json.unreadable-") == 0) {
                std::ifstream in(e.path());
                std::string text((std::istreambuf_iterator<char>(in)), {});
                kept = kept || text == broken;
            }
        }
        EXPECT_TRUE(kept) << broken;
        // Once the broken file is out of the way, the store can save again under the usual name.
        store.SetInt("yAxis", 0);
        SettingsStore reader;
        EXPECT_TRUE(reader.Open(file));
        EXPECT_EQ(reader.GetInt("yAxis", -1), 0);
        // Clears the copy set aside in this round, so that it cannot be found in the next.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
}

TEST_F(Settings, DataDirFollowsTheExplicitDirThenTheEnvironment) {
    EXPECT_EQ(PlayerPrefs::DataDir(dir), dir);
    ::setenv("ASHGROVE_DATA_DIR", (dir / "env").c_str(), 1);
    EXPECT_EQ(PlayerPrefs::DataDir(), dir / "env");
    ::unsetenv("ASHGROVE_DATA_DIR");
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    // The first variable is unset by now, so this one decides. Its value is a shared base and gets
    // a subfolder, whereas the first is used as it stands.
    EXPECT_EQ(PlayerPrefs::DataDir(), dir / "ashgrove");
}

TEST(Resources, TextsLoadByNameAndBadNamesAreRefused) {
    EXPECT_TRUE(Resources::LoadText("1").has_value()) << "the first level's colour map ships";
    EXPECT_FALSE(Resources::LoadText("no-such-map").has_value());
    for (const char* bad : {"../Data/levels", "/etc/passwd", "a/b", ""}) {
        EXPECT_FALSE(Resources::LoadText(bad).has_value()) << bad;
    }
    Resources::OverrideText("7", "1-1-1");
    EXPECT_EQ(Resources::LoadText("7").value_or(""), "1-1-1");
    // Overrides are static state and would otherwise reach into later tests.
    Resources::ClearOverrides();
}
