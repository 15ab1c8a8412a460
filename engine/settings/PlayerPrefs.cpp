/*
 * Stores settings as a JSON file with one section each for ints, floats and strings, and keeps a
 * working copy in memory. Open loads the file; every setter changes memory, marks the key dirty
 * and saves at once. Save reads the file again under a folder lock, lays the dirty keys over what
 * it finds and replaces the file, so several running copies can share it. A file that is no
 * settings object is renamed aside, and one that cannot be read blocks saving until the next Open.
 * PlayerPrefs chooses the folder and holds the one shared store.
 */
#include "engine/settings/PlayerPrefs.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/JsonValues.h"
#include "engine/settings/SafeFile.h"

namespace Engine {
namespace fs = std::filesystem;

namespace {

using nlohmann::json;

using JsonValues::FloatNumber;
using JsonValues::Member;
using JsonValues::Shown;
using JsonValues::WholeNumber;

std::string Unique(const fs::path& file) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::error_code ec;
    fs::path aside = file;
    aside += ".unreadable-" + std::to_string(stamp);
    // is_symlink also catches a dangling link, for which exists is false. If
    // "settings.json.unreadable-1000" is taken, the next try ends in "-1000-1".
    for (int i = 1; fs::exists(aside, ec) || fs::is_symlink(aside, ec); ++i) {
        aside = file;
        aside += ".unreadable-" + std::to_string(stamp) + "-" + std::to_string(i);
    }
    return aside.string();
}

}  // namespace

bool SettingsStore::Open(const fs::path& file) {
    file_ = file;
    // Everything tied to the previous file is dropped, including a write block. Merge functions
    // set with SetTextMerge stay, so they may be registered before opening.
    values_ = Values();
    dirty_.clear();
    clearedAll_ = false;
    writeBlocked_.clear();
    return Load();
}

// `why` is filled only for Unreadable and NotJson. Load passes `report` as true and Save passes
// false, so a bad value is not warned about again at every save.
SettingsStore::ReadOutcome SettingsStore::ReadFileInto(Values& into, std::string& why, bool report) const {
    FileRead read = ReadWholeFile(file_);
    if (read.status == FileRead::Status::Absent) return ReadOutcome::Absent;
    if (read.status == FileRead::Status::Unreadable) {
        why = read.error;
        return ReadOutcome::Unreadable;
    }
    // The game never writes anything near this size.
    if (read.status == FileRead::Status::TooLarge) {
        why = "it is far too large for a settings file (" + read.error + ")";
        return ReadOutcome::NotJson;
    }
    json j;
    try {
        // An empty or cut-off file throws here too, so it counts as NotJson rather than as empty
        // settings.
        j = json::parse(read.text);
    } catch (const json::exception& e) {
        why = e.what();
        return ReadOutcome::NotJson;
    }
    if (!j.is_object()) {
        why = std::string("it holds a JSON ") + j.type_name() + ", not an object";
        return ReadOutcome::NotJson;
    }
    const std::string where = file_.string();
    auto warn = [&](const std::string& text) {
        if (report) Log::Warning("Stored settings in " + where + ": " + text);
    };
    // Each section and each key stands alone: one value of the wrong kind is
    // reported and left at its default, the rest of the file is kept.
    auto section = [&](const char* name) -> const json* {
        // Member gives null for a missing section as well as for a JSON null, so neither is warned
        // about.
        const json* found = Member(j, name);
        if (found && !found->is_object()) {
            warn(std::string("\"") + name + "\" is " + Shown(*found) + ", not an object; its values are left at their defaults");
            return nullptr;
        }
        return found;
    };
    // One section into its map: each value `parse` accepts, the others
    // reported as not being `kind`.
    auto readSection = [&](const char* name, auto& values, auto parse, const char* kind) {
        const json* stored = section(name);
        if (!stored) return;
        for (auto& [k, v] : stored->items()) {
            // `parse` returns an optional. With "coins": "2" under "ints", WholeNumber refuses the
            // text, the key stays out of the map, and GetInt later returns its caller's default.
            if (auto value = parse(v))
                values[k] = *value;
            else
                warn(std::string("\"") + name + "\" key " + Shown(json(k)) + " holds " + Shown(v) + ", not " + kind +
                     "; left at its default");
        }
    };
    readSection("ints", into.ints, WholeNumber, "a whole number within 32 bits");
    readSection("floats", into.floats, FloatNumber, "a finite number");
    readSection(
        "strings", into.strings,
        [](const json& v) { return v.is_string() ? std::optional<std::string>(v.get<std::string>()) : std::nullopt; },
        "a text");
    return ReadOutcome::Read;
}

bool SettingsStore::SetAside(const std::string& why) {
    const std::string aside = Unique(file_);
    if (::rename(file_.c_str(), aside.c_str()) != 0) {
        // errno is read straight after rename, before another call can change it.
        const std::string error = SystemErrorText(errno);
        // A non-empty writeBlocked_ makes every later Save fail, which keeps the file that could
        // not be moved from being overwritten.
        writeBlocked_ = "it is no settings file (" + why + ") and could not be set aside (" + error + ")";
        Log::Warning("Stored settings in " + file_.string() + " could not be read (" + why +
                     ") and could not be set aside (" + error +
                     "); the file is left as it is and changes made now are not saved");
        return false;
    }
    Log::Warning("Stored settings in " + file_.string() + " could not be read (" + why + "); kept as " +
                 fs::path(aside).filename().string() + ", starting with empty settings");
    return true;
}

bool SettingsStore::Load() {
    // Held while reading, so another copy never replaces the file under us
    // or sets aside a file we are about to rewrite.
    FolderLock lock(FolderOf(file_), true);
    std::string why;
    switch (ReadFileInto(values_, why, true)) {
        case ReadOutcome::Absent:
        case ReadOutcome::Read:
            return true;
        case ReadOutcome::Unreadable:
            // Most likely the player's progress behind a permission: it is
            // neither set aside nor overwritten.
            writeBlocked_ = "it could not be read (" + why + ")";
            Log::Warning("Stored settings in " + file_.string() + " cannot be read (" + why +
                         "); the file is left as it is and changes made now are not saved");
            return false;
        case ReadOutcome::NotJson:
            // False here tells the caller that the stored settings were not loaded. Saving still
            // works if the file was moved away, and the next Save writes a new one.
            SetAside(why);
            return false;
    }
    return false;
}

std::string SettingsStore::ToJson() const {
    nlohmann::json j;
    // Creating the sections first means an empty one is written as {} rather than left out.
    j["ints"] = nlohmann::json::object();
    j["floats"] = nlohmann::json::object();
    j["strings"] = nlohmann::json::object();
    for (auto& [k, v] : values_.ints) j["ints"][k] = v;
    for (auto& [k, v] : values_.floats) j["floats"][k] = v;
    for (auto& [k, v] : values_.strings) j["strings"][k] = v;
    // Texts set by the game may carry bytes that are no UTF-8 (a path, a
    // name); they are written as replacement marks rather than lost with the file.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The function is called as merge(stored, ours) during Save, and only when both texts exist and
// differ. Setting it again for a key replaces the earlier one.
void SettingsStore::SetTextMerge(std::string key, TextMerge merge) { merges_[std::move(key)] = std::move(merge); }

// Returns false so that callers can report and leave in one statement. A later successful Save
// resets neither the count nor the last error.
bool SettingsStore::Fail(const std::string& why) {
    ++failedSaves_;
    lastSaveError_ = why;
    Log::Warning("Stored settings could not be saved in " + file_.parent_path().string() + ": " + why);
    return false;
}

bool SettingsStore::Save() {
    // With no file opened the store lives in memory only, and that counts as success.
    if (file_.empty()) return true;
    if (!writeBlocked_.empty()) return Fail(file_.filename().string() + " is not overwritten: " + writeBlocked_);
    const fs::path dir = FolderOf(file_);
    std::error_code ec;
    // The folder has to exist before the lock on it can be taken.
    fs::create_directories(dir, ec);
    if (ec) return Fail("cannot create the folder (" + ec.message() + ")");
    // Held until Save returns, so the reading, merging and replacing below form one step for other
    // copies that take the same lock.
    FolderLock lock(dir, true);
    if (!lock.locked()) return Fail("cannot lock the folder (" + lock.error() + ")");

    // What another copy of the game stored since we read the file is kept;
    // only the keys changed here are ours to replace.
    Values stored;
    std::string why;
    switch (ReadFileInto(stored, why, false)) {
        case ReadOutcome::Absent:
        case ReadOutcome::Read:
            break;
        case ReadOutcome::Unreadable:
            return Fail("cannot read " + file_.filename().string() + " to merge with it (" + why + ")");
        case ReadOutcome::NotJson:
            if (!SetAside(why)) return Fail(file_.filename().string() + " is not overwritten: " + writeBlocked_);
            stored = Values();
            break;
    }
    // After DeleteAll the merge starts from nothing, so keys stored by other copies go as well;
    // only keys set since then are added back.
    Values merged = clearedAll_ ? Values() : stored;
    // Say the file held x=1 and y=2, another copy stored y=5 and this one set x=3: only x is
    // dirty, so the result is x=3, y=5.
    for (const std::string& key : dirty_) {
        // Erased from all three maps first: a key deleted here is then gone from the file, and one
        // that changed its kind does not remain under the old one.
        merged.ints.erase(key);
        merged.floats.erase(key);
        merged.strings.erase(key);
        if (auto it = values_.ints.find(key); it != values_.ints.end()) merged.ints[key] = it->second;
        if (auto it = values_.floats.find(key); it != values_.floats.end()) merged.floats[key] = it->second;
        if (auto it = values_.strings.find(key); it != values_.strings.end()) {
            auto merge = merges_.find(key);
            // Looked up in `stored`, because the key has just been erased from `merged`.
            auto there = stored.strings.find(key);
            if (merge != merges_.end() && merge->second && there != stored.strings.end() && there->second != it->second)
                merged.strings[key] = merge->second(there->second, it->second);
            else
                merged.strings[key] = it->second;
        }
    }
    // ToJson writes values_, so the merged set has to be in place before the file is written. The
    // old values are kept to be put back if that fails.
    Values mine = std::move(values_);
    values_ = std::move(merged);
    if (!ReplaceFileAtomically(file_, ToJson(), why)) {
        values_ = std::move(mine);
        return Fail(why);
    }
    // Reached only after the file was replaced. On each failure path the dirty keys and
    // clearedAll_ stay, so the next Save tries them again.
    dirty_.clear();
    clearedAll_ = false;
    return true;
}

// A false result means the change is not on disk; it still holds in memory and its key stays
// dirty.
bool SettingsStore::Changed(std::string_view key) {
    dirty_.insert(std::string(key));
    return Save();
}

int SettingsStore::GetInt(std::string_view key, int d) const {
    // Only the map of the asked kind is searched, with no conversion: after SetFloat("v", 2)
    // GetInt("v", 7) returns 7.
    auto it = values_.ints.find(key);
    return it == values_.ints.end() ? d : it->second;
}

float SettingsStore::GetFloat(std::string_view key, float d) const {
    auto it = values_.floats.find(key);
    return it == values_.floats.end() ? d : it->second;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view d) const {
    auto it = values_.strings.find(key);
    return it == values_.strings.end() ? std::string(d) : it->second;
}

// A key holds one kind of value at a time, as in the engine store it mirrors.
bool SettingsStore::SetInt(std::string_view key, int value) {
    values_.floats.erase(std::string(key));
    values_.strings.erase(std::string(key));
    values_.ints[std::string(key)] = value;
    return Changed(key);
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    values_.ints.erase(std::string(key));
    values_.strings.erase(std::string(key));
    values_.floats[std::string(key)] = value;
    return Changed(key);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    values_.ints.erase(std::string(key));
    values_.floats.erase(std::string(key));
    values_.strings[std::string(key)] = std::string(value);
    return Changed(key);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.ints.count(key) || values_.floats.count(key) || values_.strings.count(key);
}

void SettingsStore::DeleteKey(std::string_view key) {
    std::string k(key);
    // Adding the counts runs all three erases, where || would stop at the first hit. Deleting an
    // absent key writes nothing.
    if (values_.ints.erase(k) + values_.floats.erase(k) + values_.strings.erase(k) > 0) Changed(k);
}

void SettingsStore::DeleteAll() {
    values_.ints.clear();
    values_.floats.clear();
    values_.strings.clear();
    // Changes made before this point no longer matter, since clearedAll_ discards the whole stored
    // content at the next write. The flag stays set until a save succeeds.
    dirty_.clear();
    clearedAll_ = true;
    Save();
}

SettingsStore& PlayerPrefs::Store() {
    static SettingsStore store;
    return store;
}

// The first non-empty choice wins: the given folder, then ASHGROVE_DATA_DIR, XDG_DATA_HOME, HOME,
// and last a folder below the working directory. An empty variable counts as unset. Nothing is
// created here; Save does that.
fs::path PlayerPrefs::DataDir(const std::optional<fs::path>& explicitDir) {
    if (explicitDir && !explicitDir->empty()) return *explicitDir;
    if (const char* env = std::getenv("ASHGROVE_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "ashgrove";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "ashgrove";
    return fs::path(".") / "ashgrove-data";
}

bool PlayerPrefs::OpenIn(const fs::path& dir) { return Store().Open(dir / "settings.json"); }

// The fresh store has no file, so later changes stay in memory until OpenIn is called. Unlike
// Open, this also forgets the registered merge functions; the file on disk is untouched.
void PlayerPrefs::ResetInMemory() { Store() = SettingsStore(); }

}  // namespace Engine
