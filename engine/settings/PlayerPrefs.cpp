#include "engine/settings/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace fs = std::filesystem;

bool SettingsStore::Open(const fs::path& file) {
    file_ = file;
    ints_.clear();
    floats_.clear();
    strings_.clear();
    return Load();
}

bool SettingsStore::Load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return true;
    auto text = ReadFile(file_);
    try {
        if (!text) throw std::runtime_error("cannot be opened");
        auto j = nlohmann::json::parse(*text);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        // Each section is bound to a name first: iterating the items of the
        // temporary that value() returns would read freed memory.
        const nlohmann::json ints = j.value("ints", nlohmann::json::object());
        const nlohmann::json floats = j.value("floats", nlohmann::json::object());
        const nlohmann::json strings = j.value("strings", nlohmann::json::object());
        for (auto& [k, v] : ints.items()) ints_[k] = v.get<int>();
        for (auto& [k, v] : floats.items()) floats_[k] = v.get<float>();
        for (auto& [k, v] : strings.items()) strings_[k] = v.get<std::string>();
        return true;
    } catch (const std::exception& e) {
        ints_.clear();
        floats_.clear();
        strings_.clear();
        auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
        fs::path aside = file_;
        aside += ".unreadable-" + std::to_string(stamp);
        for (int i = 1; fs::exists(aside, ec); ++i) {
            aside = file_;
            aside += ".unreadable-" + std::to_string(stamp) + "-" + std::to_string(i);
        }
        fs::rename(file_, aside, ec);
        Log::Warning("Stored settings in " + file_.string() + " could not be read (" + e.what() + "); kept as " +
                     aside.filename().string() + ", starting with empty settings");
        return false;
    }
}

std::string SettingsStore::ToJson() const {
    nlohmann::json j;
    j["ints"] = nlohmann::json::object();
    j["floats"] = nlohmann::json::object();
    j["strings"] = nlohmann::json::object();
    for (auto& [k, v] : ints_) j["ints"][k] = v;
    for (auto& [k, v] : floats_) j["floats"][k] = v;
    for (auto& [k, v] : strings_) j["strings"][k] = v;
    return j.dump(2);
}

bool SettingsStore::Save() {
    if (file_.empty()) return true;
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    fs::path tmp = file_;
    tmp += ".tmp";
    std::string text = ToJson();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        Log::Warning("Stored settings could not be written to " + tmp.string());
        return false;
    }
    size_t off = 0;
    while (off < text.size()) {
        ssize_t n = ::write(fd, text.data() + off, text.size() - off);
        if (n <= 0) {
            ::close(fd);
            Log::Warning("Stored settings could not be written to " + tmp.string());
            return false;
        }
        off += static_cast<size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    fs::rename(tmp, file_, ec);
    if (ec) {
        Log::Warning("Stored settings could not replace " + file_.string() + ": " + ec.message());
        return false;
    }
    return true;
}

void SettingsStore::Changed() { Save(); }

int SettingsStore::GetInt(std::string_view key, int d) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? d : it->second;
}

float SettingsStore::GetFloat(std::string_view key, float d) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? d : it->second;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view d) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? std::string(d) : it->second;
}

// A key holds one kind of value at a time, as in the engine store it mirrors.
void SettingsStore::SetInt(std::string_view key, int value) {
    floats_.erase(std::string(key));
    strings_.erase(std::string(key));
    ints_[std::string(key)] = value;
    Changed();
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    ints_.erase(std::string(key));
    strings_.erase(std::string(key));
    floats_[std::string(key)] = value;
    Changed();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    ints_.erase(std::string(key));
    floats_.erase(std::string(key));
    strings_[std::string(key)] = std::string(value);
    Changed();
}

bool SettingsStore::HasKey(std::string_view key) const {
    return ints_.count(key) || floats_.count(key) || strings_.count(key);
}

void SettingsStore::DeleteKey(std::string_view key) {
    std::string k(key);
    if (ints_.erase(k) + floats_.erase(k) + strings_.erase(k) > 0) Changed();
}

void SettingsStore::DeleteAll() {
    ints_.clear();
    floats_.clear();
    strings_.clear();
    Changed();
}

SettingsStore& PlayerPrefs::Store() {
    static SettingsStore store;
    return store;
}

fs::path PlayerPrefs::DataDir(const std::optional<fs::path>& explicitDir) {
    if (explicitDir && !explicitDir->empty()) return *explicitDir;
    if (const char* env = std::getenv("ASHGROVE_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "ashgrove";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "ashgrove";
    return fs::path(".") / "ashgrove-data";
}

bool PlayerPrefs::OpenIn(const fs::path& dir) { return Store().Open(dir / "settings.json"); }

void PlayerPrefs::ResetInMemory() { Store() = SettingsStore(); }

}  // namespace Engine
