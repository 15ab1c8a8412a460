/*
 * Answers a hint request by replaying the logged inputs on a rules board, asking the solver for
 * the next input, and showing the result as a line of text and an arrow. The board is built on the
 * first request and kept, while the position is worked out afresh each time. Update takes the hint
 * away again through Hide, with _shownFor serving as both timer and "nothing shown" flag. The
 * levels won with hints are kept as a comma-separated setting, which the level selection's marks
 * read.
 */
#include "game/ui/HintController.h"

#include <set>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/avatar/InputSystem.h"
#include "game/flow/GameManager.h"
#include "game/input/GameplayShortcuts.h"
#include "game/rules/State.h"
#include "game/rules/level/LevelBoard.h"

namespace Ashgrove::Level::UI {

namespace Rules = Ashgrove::Rules;

Engine::Ref<HintController> HintController::Get;

namespace {

Rules::Direction ToRules(MovementDirection d) {
    switch (d) {
        case MovementDirection::Forward: return Rules::Direction::Up;
        case MovementDirection::Backward: return Rules::Direction::Down;
        case MovementDirection::Left: return Rules::Direction::Left;
        case MovementDirection::Right: return Rules::Direction::Right;
    }
    return Rules::Direction::Up;
}

// Unit steps on the board plane, with up as +z, the way the arrow points at rest. Being of length
// one, they can be scaled directly to a distance.
Engine::Vector3 Step(Rules::Direction d) {
    switch (d) {
        case Rules::Direction::Up: return {0.f, 0.f, 1.f};
        case Rules::Direction::Down: return {0.f, 0.f, -1.f};
        case Rules::Direction::Left: return {-1.f, 0.f, 0.f};
        case Rules::Direction::Right: return {1.f, 0.f, 0.f};
    }
    return {0.f, 0.f, 1.f};
}

const char* Word(Rules::Direction d) {
    switch (d) {
        case Rules::Direction::Up: return "up";
        case Rules::Direction::Down: return "down";
        case Rules::Direction::Left: return "left";
        case Rules::Direction::Right: return "right";
    }
    return "";
}


}  // namespace

// The order of the tests matters: a next move comes before a walk back, and a known walk back
// before an exhausted search. The last line is left for a position with none of these. Three undos
// give "walk back 3 steps", one gives "1 step".
std::string HintController::MessageFor(const Rules::Hint& hint) {
    if (hint.won) return "The level is won";
    if (hint.next)
        return fmt::format("Hint: go {} \xC2\xB7 {} {} to the flag", Word(*hint.next), hint.movesToWin,
                           hint.movesToWin == 1 ? "move" : "moves");
    if (hint.undos)
        return fmt::format("No way to the flag from here: walk back {} {} (Z undoes), or restart (R)", *hint.undos,
                           *hint.undos == 1 ? "step" : "steps");
    if (hint.exhausted) return "No hint could be worked out in time: try walking back, or restart (R)";
    return "No way to the flag from here: restart the level (R)";
}

void HintController::Start() {
    Get = this;
    // The callback holds a checked reference, so a hint key pressed after this controller has gone
    // does nothing.
    if (auto* shortcuts = Ashgrove::Core::GameplayShortcuts::Get.get())
        shortcuts->onHint = [self = Engine::Ref<HintController>(this)] {
            if (self) self->RequestHint();
        };
    Hide();
}

Ashgrove::Core::InputSystem* HintController::Input() {
    if (!_input)
        if (Engine::GameObject* systems = world().Find("Systems"))
            _input = systems->GetComponent<Ashgrove::Core::InputSystem>();
    return _input.get();
}

void HintController::Hide() {
    if (arrow) arrow->SetActive(false);
    if (message) message->SetText("");
    // A negative time means that no hint is showing, and Update then returns at once.
    _shownFor = -1.f;
}

void HintController::RequestHint() {
    GameManager* gm = GameManager::Get.get();
    Ashgrove::Core::InputSystem* input = Input();
    // Without a level in play and its input log there is no position to solve, so the request is
    // dropped and not counted.
    if (!gm || !gm->IsPlaying || !gm->currentLevel || !input) return;
    // The board is tried once, even if that fails: the warning is logged a single time, and later
    // requests only show the message.
    if (!_boardTried) {
        _boardTried = true;
        std::string error;
        _board = Rules::BoardForLevel(*gm->currentLevel, &error);
        if (!_board) Engine::Log::Warning("No hints for this level: " + error);
    }
    if (!_board) {
        if (message) message->SetText("No hints for this level");
        return;
    }
    // The position comes from replaying the whole input log, so it is only as right as the log is
    // complete.
    std::vector<Rules::Direction> inputs;
    for (MovementDirection d : input->inputLog) inputs.push_back(ToRules(d));
    const Rules::State now = Rules::StateAfterInputs(*_board, inputs);
    Rules::SolveOptions options;
    // The search runs inside this call, so the budget keeps a hard position from holding up the
    // frame without limit.
    options.stateBudget = 400'000;
    options.routeCountCap = 1;
    const Rules::Hint hint = Rules::NextInput(*_board, now, options);
    lastHint = hint;
    // A won position is recorded in lastHint but neither counted nor shown.
    if (hint.won) return;
    ++hintsUsed;
    Engine::Log::Info(MessageFor(hint));
    if (message) message->SetText(MessageFor(hint));
    // The arrow points the way: onward, or back when the way on is lost.
    std::optional<Rules::Direction> way = hint.next;
    // The way back is the reverse of the last move in the history: after a move right the arrow
    // points left. An empty history has no last entry to read.
    if (!way && hint.undos && now.historyLength > 0) way = Rules::Reverse(now.HistoryAt(now.historyLength - 1));
    if (arrow) {
        arrow->SetActive(way.has_value());
        if (way) {
            const Engine::Vector3 d = Step(*way);
            // The arrow lies just off the player's cell: at x 2, z 3, a hint to the right puts it
            // at (2.72, 0.22, 3).
            arrow->transform().SetPosition(Engine::Vector3(now.x, 0.22f, now.z) + d * 0.72f);
            arrow->transform().SetRotation(glm::quatLookAtLH(d, Engine::Vector3(0.f, 1.f, 0.f)));
        }
    }
    _shownFor = 0.f;
    // Any later change in the log's length, longer or shorter, hides the hint.
    _inputsWhenShown = input->inputLog.size();
}

void HintController::Update() {
    if (_shownFor < 0.f) return;
    // Unscaled time lets the hint run out at the same pace whatever the time scale is.
    _shownFor += Engine::Time::unscaledDeltaTime();
    Ashgrove::Core::InputSystem* input = Input();
    // Gone after a few seconds, or as soon as the child moves on.
    if (_shownFor > kShowSeconds || (input && input->inputLog.size() != _inputsWhenShown)) Hide();
}

// Compares whole entries, so "3,12" contains 12 but not 1.
bool HintedLevels::Contains(int level) {
    std::istringstream in(Engine::PlayerPrefs::GetString("HintedLevels", ""));
    std::string item;
    while (std::getline(in, item, ','))
        if (item == std::to_string(level)) return true;
    return false;
}

// Rewrites the list through a set, which sorts it and drops duplicates: adding 5 to "12,3,3"
// stores "3,5,12".
void HintedLevels::Set(int level, bool hinted) {
    std::set<int> levels;
    std::istringstream in(Engine::PlayerPrefs::GetString("HintedLevels", ""));
    std::string item;
    while (std::getline(in, item, ',')) {
        // An entry that does not start with a number, or is too large for an int, is skipped and
        // so disappears when the list is written back.
        try {
            levels.insert(std::stoi(item));
        } catch (...) {
        }
    }
    if (hinted)
        levels.insert(level);
    else
        levels.erase(level);
    std::string text;
    for (int l : levels) text += (text.empty() ? "" : ",") + std::to_string(l);
    Engine::PlayerPrefs::SetString("HintedLevels", text);
}

}  // namespace Ashgrove::Level::UI

#include "game/ui/MenuFlow.h"
#include "game/ui/MenuItem.h"

namespace Ashgrove::Level::UI {

// Decided once, at start. A level beyond the last completed one shows no mark, even if it is in
// the hinted list.
void HintedMark::Start() {
    auto* item = GetComponent<MenuItem>();
    const bool show = item && item->level <= MenuFlow::GetLastLevelComplete() && HintedLevels::Contains(item->level);
    if (mark) mark->SetActive(show);
}

}  // namespace Ashgrove::Level::UI
