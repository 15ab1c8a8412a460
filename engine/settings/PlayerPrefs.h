#pragma once
// Stored settings: integers, floats and texts by key, kept in one JSON file
// that is rewritten atomically on every change, so a crash never leaves a
// half-written file. Each change is written under a lock on the data folder
// and merged with what another running copy of the game stored meanwhile.
// A value of the wrong kind is reported and dropped on its own; only a file
// that is no JSON at all is set aside, and one that cannot be read (no
// permission) is left alone and never overwritten.
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class SettingsStore {
public:
    // In memory only, until Open is called.
    SettingsStore() = default;
    // Reads the file (if any) and writes every later change to it.
    bool Open(const std::filesystem::path& file);
    const std::filesystem::path& file() const { return file_; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // Each change is written at once; false when that write failed (the
    // value is still held in memory and goes with the next write).
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes now; changes already write themselves. False (with a warning
    // that says why) when the file could not be written.
    bool Save();

    std::string ToJson() const;

    // How a text key changed here is combined with the value another copy of
    // the game stored since: `stored` is on disk, `mine` is this copy's.
    using TextMerge = std::function<std::string(const std::string& stored, const std::string& mine)>;
    void SetTextMerge(std::string key, TextMerge merge);

    // The last save that failed: a count that grows with each failure, and
    // the reason in words, for telling the player.
    int failedSaves() const { return failedSaves_; }
    const std::string& lastSaveError() const { return lastSaveError_; }
    // Set when the file could not be read or set aside: this run's changes
    // stay in memory rather than overwrite what may be the player's progress.
    const std::string& writeBlocked() const { return writeBlocked_; }

private:
    struct Values {
        std::map<std::string, int, std::less<>> ints;
        std::map<std::string, float, std::less<>> floats;
        std::map<std::string, std::string, std::less<>> strings;
    };
    enum class ReadOutcome { Absent, Read, Unreadable, NotJson };
    ReadOutcome ReadFileInto(Values& into, std::string& why, bool report) const;
    bool SetAside(const std::string& why);
    bool Load();
    bool Changed(std::string_view key);
    bool Fail(const std::string& why);

    std::filesystem::path file_;
    Values values_;
    // Keys changed here since the last write; the rest follow the file.
    std::set<std::string, std::less<>> dirty_;
    bool clearedAll_ = false;
    std::map<std::string, TextMerge, std::less<>> merges_;
    std::string writeBlocked_;
    int failedSaves_ = 0;
    std::string lastSaveError_;
};

// The game's store, as gameplay code reaches it.
class PlayerPrefs {
public:
    static SettingsStore& Store();
    // The folder for stored files: `explicitDir` when given, else
    // ASHGROVE_DATA_DIR, else $XDG_DATA_HOME/ashgrove, else ~/.local/share/ashgrove.
    static std::filesystem::path DataDir(const std::optional<std::filesystem::path>& explicitDir = std::nullopt);
    // Opens "settings.json" in the data folder.
    static bool OpenIn(const std::filesystem::path& dir);
    // Back to an empty store in memory (tests).
    static void ResetInMemory();

    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0.f) { return Store().GetFloat(key, defaultValue); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static bool SetInt(std::string_view key, int v) { return Store().SetInt(key, v); }
    static bool SetFloat(std::string_view key, float v) { return Store().SetFloat(key, v); }
    static bool SetString(std::string_view key, std::string_view v) { return Store().SetString(key, v); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void Save() { Store().Save(); }
};

}  // namespace Engine
