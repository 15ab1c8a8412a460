#pragma once
// Where a level left mid-way is kept: its number, the inputs played so far
// and the clock, in the stored settings ("Resume"), with a fingerprint of the
// level's map so that data made for another version of the level is never
// trusted. Continue on the title asks for it; the next "Gameplay" start then
// replays the inputs (ResumeReplayer).
#include <optional>
#include <string>
#include <vector>

#include "game/avatar/MovementDirection.h"

class LevelSettings;

namespace Ashgrove::Core {

struct ResumeData {
    static constexpr int kVersion = 1;
    int level = 0;
    std::vector<MovementDirection> inputs;
    float seconds = 0.f;
    std::string mapFingerprint;
    int hints = 0;
};

class ResumeStore {
public:
    static constexpr const char* kSettingsKey = "Resume";

    // The fingerprint of the level's map as the game reads it now.
    static std::string MapFingerprint(const LevelSettings& level);

    static void Save(const ResumeData& data);
    static void Clear();
    // Clears only what was stored for level `number`: leaving another level
    // never costs the player a resume of this one.
    static void ClearFor(int number);
    // The stored data when it is well formed and made for `level` as it is
    // now, and its inputs leave the level neither won nor lost. Anything else
    // is dropped from the store with a warning naming the reason; nullopt
    // also when nothing is stored.
    static std::optional<ResumeData> LoadFor(const LevelSettings& level);
    // Whether a resume is stored for level `number` (read only, no checks).
    static bool HasFor(int number);

    // Continue asked for a resume of this level at its next start.
    static void Request(int level) { _requested = level; }
    // Takes the request when it is for `level`.
    static bool TakeRequest(int level);

    static std::string ToJson(const ResumeData& data);
    static std::optional<ResumeData> FromJson(const std::string& text, std::string& error);

private:
    static inline int _requested = 0;
};

}  // namespace Ashgrove::Core
