// The stored settings against hostile files and hostile folders: one bad
// value costs only itself, a file that cannot be read is never set aside or
// overwritten, and a save that fails says why and leaves nothing behind.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SettingsFolder.h"
#include "common/LogWarnings.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/settings/PlayerPrefs.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class HostileSettings : public SettingsFolder {
protected:
    HostileSettings() : SettingsFolder("ashgrove-hostile-") {}
    static std::string Warnings(const LogCapture& log) { return LogWarnings::Of(log); }
};

}  // namespace

// Each document holds one bad entry beside a good SongVolume and Gamedata, so a loader that gave
// up on the whole file would fail the checks on those two.
TEST_F(HostileSettings, AValueOfTheWrongKindIsReportedAndLeftAtItsDefaultWhileTheRestIsKept) {
    struct Case {
        const char* name;
        const char* json;
        const char* key;     // the key that falls back to its default
        const char* warned;  // a part of the warning
    };
    // The limits are chosen at the edge or far past it: 2147483648 is one more than the largest
    // signed 32-bit integer, and 1e300 is far above the float maximum of about 3.4e38, so
    // narrowing it would not give a finite value.
    const Case cases[] = {
        {"a text for an integer", R"({"ints": {"tutorial": "1", "SongVolume": -6}, "strings": {"Gamedata": "<GameData/>"}})",
         "tutorial", "\"tutorial\" holds \"1\""},
        {"1e20 for an integer", R"({"ints": {"tutorial": 1e20, "SongVolume": -6}, "strings": {"Gamedata": "<GameData/>"}})",
         "tutorial", "1e+20, not a whole number within 32 bits"},
        {"one past 32 bits", R"({"ints": {"tutorial": 2147483648, "SongVolume": -6}, "strings": {"Gamedata": "<GameData/>"}})",
         "tutorial", "2147483648"},
        {"a fraction for an integer", R"({"ints": {"tutorial": 0.5, "SongVolume": -6}, "strings": {"Gamedata": "<GameData/>"}})",
         "tutorial", "0.5"},
        {"a float of 1e300", R"({"ints": {"SongVolume": -6}, "floats": {"gain": 1e300}, "strings": {"Gamedata": "<GameData/>"}})",
         "gain", "\"gain\" holds 1e+300, not a finite number"},
        {"a number for a text", R"({"ints": {"SongVolume": -6}, "strings": {"Gamedata": "<GameData/>", "yAxis": true}})",
         "yAxis", "\"yAxis\" holds true, not a text"},
        {"a section that is a list", R"({"ints": {"SongVolume": -6}, "floats": [1, 2], "strings": {"Gamedata": "<GameData/>"}})",
         "gain", "\"floats\" is [1,2], not an object"},
    };
    for (const Case& c : cases) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Open reads it; trunc drops the previous case's document.
        std::ofstream(file, std::ios::trunc) << c.json;
        LogCapture log;
        SettingsStore store;
        // A bad value does not make Open fail. HasKey then shows that the value was dropped, not
        // stored as zero or in a clamped form.
        EXPECT_TRUE(store.Open(file)) << c.name;
        EXPECT_FALSE(store.HasKey(c.key)) << c.name;
        EXPECT_EQ(store.GetInt("SongVolume"), -6) << c.name << ": the other values are kept";
        EXPECT_EQ(store.GetString("Gamedata"), "<GameData/>") << c.name << ": progress above all";
        const std::string warnings = Warnings(log);
        EXPECT_NE(warnings.find(c.warned), std::string::npos) << c.name << ": " << warnings;
        EXPECT_NE(warnings.find(file.string()), std::string::npos) << c.name << ": the file is named";
        EXPECT_EQ(Files(dir), std::vector<std::string>{"settings.json"}) << c.name << ": nothing is set aside";
    }
}

// After an Open that failed because the file cannot be read, the store must refuse to save, since
// it cannot know what it would replace. The inner folder shows at the end that the contents were
// not touched.
TEST_F(HostileSettings, AFileThatCannotBeReadIsReportedAndNeverSetAsideOrOverwritten) {
    // A folder where the file should be reads as "cannot be read" for any
    // user, root included.
    fs::create_directories(file / "inside");
    LogCapture log;
    SettingsStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_NE(Warnings(log).find("cannot be read (it is a folder)"), std::string::npos) << Warnings(log);
    EXPECT_FALSE(store.SetInt("tutorial", 1)) << "what may be the player's progress is not replaced";
    EXPECT_EQ(store.failedSaves(), 1);
    EXPECT_NE(store.lastSaveError().find("not overwritten"), std::string::npos) << store.lastSaveError();
    EXPECT_EQ(Files(dir), std::vector<std::string>{"settings.json"}) << "not set aside, no temporary file";
    EXPECT_TRUE(fs::is_directory(file / "inside"));
}

TEST_F(HostileSettings, AFileWithoutReadPermissionIsReportedAndNeverSetAside) {
    std::ofstream(file) << R"({"strings": {"Gamedata": "<GameData><lastLevelUnLock>4</lastLevelUnLock></GameData>"}})";
    // Write permission stays, so the file's own mode does not forbid its owner to overwrite it;
    // only reading is refused.
    fs::permissions(file, fs::perms::owner_write);
    // Root reads any file: the reader then runs as another user.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code, as its memory is separate from the parent's: 0 for
    // all as expected, 1 for a wrong result, 3 when it could not change user. It leaves by _exit
    // so that it runs neither the fixture's TearDown, which would remove the folder, nor the
    // parent's exit handlers.
    if (child == 0) {
        // The folder is handed over first, so the new user may create files there and a refused
        // save is not just a matter of folder permissions. The group must change before the user,
        // because a process that has given up root may no longer set its group.
        if (::geteuid() == 0) {
            ::chown(dir.c_str(), 65534, 65534);
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        }
        Log::SetEchoToStderr(false);
        LogCapture log;
        SettingsStore store;
        const bool opened = store.Open(file);
        const bool saved = store.SetInt("tutorial", 1);
        const bool told = Warnings(log).find("cannot be read (Permission denied)") != std::string::npos;
        ::_exit(!opened && !saved && told ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code to read, so this comes before WEXITSTATUS.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 3) << "could not become another user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "reported, not opened, and not overwritten";
    EXPECT_EQ(Files(dir), std::vector<std::string>{"settings.json"}) << "the progress stays where it was";
    // The parent may not be root, and then needs the read permission back to check the contents.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_NE(ReadFile(file).value_or("").find("<lastLevelUnLock>4"), std::string::npos);
}

TEST_F(HostileSettings, AFailedSaveSaysWhyAndLeavesNoTemporaryFile) {
    // The data folder's place is taken by a file: nothing can be written.
    const fs::path blocked = dir / "blocked";
    std::ofstream(blocked) << "x";
    LogCapture log;
    SettingsStore store;
    // Open succeeds although the path leads through a plain file, so the trouble first shows when
    // a value is saved.
    EXPECT_TRUE(store.Open(blocked / "settings.json"));
    EXPECT_FALSE(store.SetInt("tutorial", 1));
    // A failed save does not roll the value back: memory and disk differ from here on.
    EXPECT_EQ(store.GetInt("tutorial"), 1) << "the value is still held for this run";
    EXPECT_EQ(store.failedSaves(), 1);
    const std::string warnings = Warnings(log);
    EXPECT_NE(warnings.find("could not be saved in " + blocked.string()), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("Not a directory"), std::string::npos) << "the system's reason: " << warnings;
    EXPECT_EQ(Files(dir), std::vector<std::string>{"blocked"});
}

// A full disk and a read-only folder, made with small file systems of their
// own; skipped where this process may not mount them.
TEST_F(HostileSettings, AFullDiskOrAReadOnlyFolderFailsTheSaveWithTheReasonAndKeepsTheOldFile) {
    // One row is one small file system: its mount options and the system's error text that the
    // warning must carry.
    struct Case {
        const char* name;
        const char* options;
        const char* reason;
    };
    for (const Case& c : {Case{"full disk", "size=8k", "No space left on device"},
                          Case{"read-only folder", "size=64k", "Read-only file system"}}) {
        const fs::path mount = dir / "mount";
        fs::create_directories(mount);
        // Skipping leaves the whole test, so without mount rights neither case is run.
        if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, c.options) != 0) GTEST_SKIP() << "cannot mount a file system here";
        const fs::path target = mount / "settings.json";
        {
            // Makes the good file while there is still room and the folder is writable; the later
            // save must leave it as it is.
            SettingsStore first;
            ASSERT_TRUE(first.Open(target));
            ASSERT_TRUE(first.SetString("Gamedata", "<GameData><lastLevelUnLock>2</lastLevelUnLock></GameData>"));
        }
        const std::string before = ReadFile(target).value_or("");
        if (std::string(c.name) == "read-only folder") {
            // A remount changes the flags of the file system already there and keeps its files. A
            // second plain mount would cover them with an empty folder.
            ASSERT_EQ(::mount("tmpfs", mount.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, c.options), 0);
        }
        LogCapture log;
        SettingsStore store;
        // Reading still works in both cases, so only the save may fail.
        ASSERT_TRUE(store.Open(target)) << c.name;
        // 16384 characters cannot fit in 8 KiB, which fills the small disk. They would fit in the
        // 64 KiB of the other case, so there the read-only flag is what stops the save.
        EXPECT_FALSE(store.SetString("Gamedata", std::string(16384, 'x'))) << c.name;
        const std::string warnings = Warnings(log);
        EXPECT_NE(warnings.find(c.reason), std::string::npos) << c.name << ": " << warnings;
        EXPECT_EQ(ReadFile(target).value_or(""), before) << c.name << ": the old file survives";
        EXPECT_EQ(Files(mount), std::vector<std::string>{"settings.json"}) << c.name << ": no temporary file";
        ::umount(mount.c_str());
    }
}

TEST_F(HostileSettings, ACorruptFileInAReadOnlyFolderIsNotSaidToBeSetAside) {
    const fs::path mount = dir / "mount";
    fs::create_directories(mount);
    if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a file system here";
    // The stream closes at once, which the next step needs: a file system with a file open for
    // writing cannot be made read-only.
    std::ofstream(mount / "settings.json") << "{ broken";
    ASSERT_EQ(::mount("tmpfs", mount.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
    LogCapture log;
    SettingsStore store;
    EXPECT_FALSE(store.Open(mount / "settings.json"));
    const std::string warnings = Warnings(log);
    // The warning may name a kept copy only if the file was really moved; here it must give the
    // reason why it was not.
    EXPECT_EQ(warnings.find("kept as"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("could not be set aside (Read-only file system)"), std::string::npos) << warnings;
    EXPECT_EQ(Files(mount), std::vector<std::string>{"settings.json"});
    ::umount(mount.c_str());
}
