#pragma once
// Stored settings: integers, floats and texts by key, kept in one JSON file
// that is rewritten atomically on every change, so a crash never leaves a
// half-written file. An unreadable file is set aside and the store starts
// empty.
#include <filesystem>
#include <map>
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
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes now; changes already write themselves.
    bool Save();

    std::string ToJson() const;

private:
    bool Load();
    void Changed();

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> strings_;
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
    static void SetInt(std::string_view key, int v) { Store().SetInt(key, v); }
    static void SetFloat(std::string_view key, float v) { Store().SetFloat(key, v); }
    static void SetString(std::string_view key, std::string_view v) { Store().SetString(key, v); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void Save() { Store().Save(); }
};

}  // namespace Engine
