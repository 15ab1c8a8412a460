/*
 * Finds the fewest inputs that win a level by running the rules solver on its board, and falls
 * back to the length of a recorded route read from an asset. Both sources are cached in
 * function-local statics: the solver runs at most once per pair of level number and map
 * fingerprint, and the route asset is loaded at most once.
 */
#include "game/ui/LevelMinimum.h"

#include <cctype>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "game/flow/ResumeStore.h"
#include "game/level/LevelData.h"
#include "game/rules/Solver.h"
#include "game/rules/State.h"
#include "game/rules/level/LevelBoard.h"

namespace Ashgrove::Level::UI {

namespace {

// Read once: the routes of the shipped levels, as inputs per level number.
const std::map<int, int>& RouteLengths() {
    // A missing or malformed asset leaves this map empty for the rest of the run, because the
    // initialiser does not run a second time.
    static const std::map<int, int> lengths = [] {
        std::map<int, int> out;
        auto text = Engine::Resources::LoadAssetText("Data/solutions.json");
        if (!text) return out;
        // With exceptions turned off, bad JSON comes back as a discarded value, which the next
        // check catches.
        nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("routes") || !j["routes"].is_object()) return out;
        for (const auto& [key, value] : j["routes"].items()) {
            if (!value.is_string()) continue;
            int number = 0;
            try {
                // Throws when the key does not begin with a number or is out of range for an int;
                // that entry is skipped and the others still load.
                number = std::stoi(key);
            } catch (...) {
                continue;
            }
            int moves = 0;
            // Only the four direction letters count, in either case: "UUxr" gives 3.
            for (char c : value.get<std::string>())
                if (std::string_view("UDLR").find(static_cast<char>(std::toupper(static_cast<unsigned char>(c)))) !=
                    std::string_view::npos)
                    ++moves;
            out[number] = moves;
        }
        return out;
    }();
    return lengths;
}

}  // namespace

std::optional<int> MinimumInputs(const LevelSettings* level) {
    if (!level) return std::nullopt;
    // The solver's fewest inputs from the start, worked out once per level;
    // the recorded route's length only when the solver has no answer.
    static std::map<std::pair<int, std::string>, std::pair<bool, std::optional<int>>> solved;
    // With the fingerprint in the key, a changed map under the same level number is solved afresh.
    const std::pair<int, std::string> key(level->Number(), Ashgrove::Core::ResumeStore::MapFingerprint(*level));
    auto found = solved.find(key);
    if (found == solved.end()) {
        std::optional<int> best;
        // Stays false when the level yields no board or the search ends exhausted without a win;
        // the recorded route then answers.
        bool known = false;
        if (std::optional<Ashgrove::Rules::Board> board = Ashgrove::Rules::BoardForLevel(*level)) {
            Ashgrove::Rules::SolveOptions options;
            options.stateBudget = 1'000'000;
            options.routeCountCap = 1;
            const Ashgrove::Rules::ShortestWin win =
                Ashgrove::Rules::FindShortestWin(*board, Ashgrove::Rules::StartState(*board), options);
            if (win.found) best = win.moves;
            // A finished search without a win: the level cannot be won, no minimum.
            known = win.found || !win.exhausted;
        }
        // Unknown results are stored too, so a long search that found nothing is not repeated on
        // the next call.
        found = solved.emplace(key, std::make_pair(known, best)).first;
    }
    if (found->second.first) return found->second.second;
    const auto& lengths = RouteLengths();
    auto it = lengths.find(level->Number());
    if (it == lengths.end()) return std::nullopt;
    return it->second;
}

}  // namespace Ashgrove::Level::UI
