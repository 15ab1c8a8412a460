/*
 * Turns a level left mid-way into one JSON string under a single preferences key, and back. Saving
 * overwrites whatever was there, so one resume exists at a time. Loading goes from cheap checks to
 * costly ones: the text is parsed, then the level number and map fingerprint are compared, and
 * last the inputs are played through the rules model. The request from Continue is held apart from
 * this, in memory only.
 */
#include "game/flow/ResumeStore.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/level/LevelData.h"
#include "game/rules/Direction.h"
#include "game/rules/State.h"
#include "game/rules/level/LevelBoard.h"

namespace Ashgrove::Core {

namespace {

// These letters are the stored format, so FromLetter must stay the exact inverse: Forward,
// Forward, Left is written as "UUL" and read back the same.
char Letter(MovementDirection d) {
    switch (d) {
        case MovementDirection::Forward: return 'U';
        case MovementDirection::Backward: return 'D';
        case MovementDirection::Left: return 'L';
        case MovementDirection::Right: return 'R';
    }
    // Reached only by a value outside the four directions; FromLetter refuses '?', so such data
    // fails to load instead of replaying a wrong step.
    return '?';
}

std::optional<MovementDirection> FromLetter(char c) {
    switch (c) {
        case 'U': return MovementDirection::Forward;
        case 'D': return MovementDirection::Backward;
        case 'L': return MovementDirection::Left;
        case 'R': return MovementDirection::Right;
    }
    return std::nullopt;
}

// The scene's Forward is the rules' Up and its Backward their Down; a mismatch here would make the
// model judge a different run from the one played.
Ashgrove::Rules::Direction ToRules(MovementDirection d) {
    switch (d) {
        case MovementDirection::Forward: return Ashgrove::Rules::Direction::Up;
        case MovementDirection::Backward: return Ashgrove::Rules::Direction::Down;
        case MovementDirection::Left: return Ashgrove::Rules::Direction::Left;
        case MovementDirection::Right: return Ashgrove::Rules::Direction::Right;
    }
    return Ashgrove::Rules::Direction::Up;
}

void Drop(const std::string& why) {
    Engine::Log::Warning("Resume data dropped: " + why);
    ResumeStore::Clear();
}

}  // namespace

// Hashes the map's text byte by byte into 16 hex digits, padded with zeros. Changing the constants
// or the format makes every stored fingerprint differ, so existing resumes would be dropped.
std::string ResumeStore::MapFingerprint(const LevelSettings& level) {
    std::optional<std::string> text = Engine::Resources::LoadText(level.MapName());
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    // Read as unsigned so that bytes above 127 are not sign-extended, which would make the hash
    // depend on the platform's char.
    for (unsigned char c : text.value_or("")) h = (h ^ c) * 1099511628211ull;
    return fmt::format("{:016x}", h);
}

std::string ResumeStore::ToJson(const ResumeData& data) {
    std::string inputs;
    for (MovementDirection d : data.inputs) inputs += Letter(d);
    nlohmann::json j = {{"version", ResumeData::kVersion}, {"level", data.level},   {"inputs", inputs},
                        {"seconds", data.seconds},          {"map", data.mapFingerprint}, {"hints", data.hints}};
    return j.dump();
}

std::optional<ResumeData> ResumeStore::FromJson(const std::string& text, std::string& error) {
    // With exceptions off, bad syntax gives a discarded value; empty text does too, which lets
    // HasFor pass it in unchecked.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // Leaves `out` untouched on failure, so a field keeps its default; a number written as 3.0 is
    // not an integer and is refused.
    auto integer = [&](const char* key, int& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return false;
        out = it->get<int>();
        return true;
    };
    ResumeData d;
    int version = 0;
    if (!integer("version", version) || version != ResumeData::kVersion) {
        error = "made by another version of the game";
        return std::nullopt;
    }
    if (!integer("level", d.level) || d.level < 1) {
        error = "no level number";
        return std::nullopt;
    }
    auto inputs = j.find("inputs");
    auto map = j.find("map");
    auto seconds = j.find("seconds");
    if (inputs == j.end() || !inputs->is_string() || map == j.end() || !map->is_string() || seconds == j.end() ||
        !seconds->is_number()) {
        error = "inputs, map or clock missing";
        return std::nullopt;
    }
    // One unknown letter refuses the whole run: skipping it would shift every later step, and
    // "UXL" would replay as "UL".
    for (char c : inputs->get<std::string>()) {
        auto dir = FromLetter(c);
        if (!dir) {
            error = fmt::format("'{}' is no input", c);
            return std::nullopt;
        }
        d.inputs.push_back(*dir);
    }
    d.seconds = seconds->get<float>();
    // The limit is 100 hours (360000 / 3600), itself allowed. A number too large for a float can
    // arrive here as infinity, hence the finite check.
    if (!std::isfinite(d.seconds) || d.seconds < 0.f || d.seconds > 360000.f) {
        error = "the clock is out of range";
        return std::nullopt;
    }
    d.mapFingerprint = map->get<std::string>();
    // Hints are optional, so the result is ignored: a missing count stays 0 and -2 becomes 0.
    integer("hints", d.hints);
    d.hints = std::max(0, d.hints);
    return d;
}

void ResumeStore::Save(const ResumeData& data) { Engine::PlayerPrefs::SetString(kSettingsKey, ToJson(data)); }

void ResumeStore::Clear() {
    if (Engine::PlayerPrefs::HasKey(kSettingsKey)) Engine::PlayerPrefs::Store().DeleteKey(kSettingsKey);
}

void ResumeStore::ClearFor(int number) {
    const std::string text = Engine::PlayerPrefs::GetString(kSettingsKey, "");
    if (text.empty()) return;
    std::string error;
    auto d = FromJson(text, error);
    // Data nothing can read is no one's: it goes too.
    if (!d || d->level == number) Clear();
}

// A resume without inputs counts as none, since there is nothing to replay. The map and the
// outcome are not looked at, so LoadFor may still refuse what this reports.
bool ResumeStore::HasFor(int number) {
    std::string error;
    auto d = FromJson(Engine::PlayerPrefs::GetString(kSettingsKey, ""), error);
    return d && d->level == number && !d->inputs.empty();
}

// The request is spent even when it does not match: after Request(4), TakeRequest(7) returns false
// and so does a later TakeRequest(4). A stale request thus cannot start a replay later.
bool ResumeStore::TakeRequest(int level) {
    const bool taken = _requested == level;
    _requested = 0;
    return taken;
}

std::optional<ResumeData> ResumeStore::LoadFor(const LevelSettings& level) {
    const std::string text = Engine::PlayerPrefs::GetString(kSettingsKey, "");
    if (text.empty()) return std::nullopt;
    std::string error;
    std::optional<ResumeData> d = FromJson(text, error);
    if (!d) {
        Drop(error);
        return std::nullopt;
    }
    if (d->level != level.Number()) {
        Drop(fmt::format("it is for level {}, not level {}", d->level, level.Number()));
        return std::nullopt;
    }
    // Compared before the inputs are tried, because the same steps on a changed map could end
    // somewhere else without any error.
    if (d->mapFingerprint != MapFingerprint(level)) {
        Drop("the level has changed since it was stored");
        return std::nullopt;
    }
    std::optional<Ashgrove::Rules::Board> board = Ashgrove::Rules::BoardForLevel(level, &error);
    if (!board) {
        Drop("the level's board cannot be read: " + error);
        return std::nullopt;
    }
    std::vector<Ashgrove::Rules::Direction> inputs;
    for (MovementDirection m : d->inputs) inputs.push_back(ToRules(m));
    // The model plays the inputs without the scene, so a run that is already over is refused
    // before any replay begins.
    const Ashgrove::Rules::State state = Ashgrove::Rules::StateAfterInputs(*board, inputs);
    if (state.Over()) {
        Drop(state.won ? "its inputs win the level" : "its inputs lose the level");
        return std::nullopt;
    }
    return d;
}

}  // namespace Ashgrove::Core
