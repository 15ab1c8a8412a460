#pragma once
// Hints: on the hint key, pad button or HUD button, the rules solver looks at
// the level as it stands and the board shows, for a few seconds, an arrow for
// the next input of a fastest winning route. When no win can be reached from
// here, the HUD says so and how many steps back the nearest winnable position
// is, or offers a restart. Every hint asked for is counted for the level.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/rules/Board.h"
#include "game/rules/Solver.h"

namespace Ashgrove::Core {
class InputSystem;
}

namespace Ashgrove::Level::UI {

class HintController : public Engine::Component {
public:
    static Engine::Ref<HintController> Get;
    static constexpr float kShowSeconds = 4.f;

    // Editor-set: the arrow on the board (pointing +z at rest) and the HUD line.
    Engine::Ref<Engine::GameObject> arrow;
    Engine::Ref<Engine::Text> message;

    int hintsUsed = 0;
    // The answer of the last request, for tests and reports.
    std::optional<Ashgrove::Rules::Hint> lastHint;

    void RequestHint();
    // What the HUD line says for `hint`.
    static std::string MessageFor(const Ashgrove::Rules::Hint& hint);

    void Start() override;
    void Update() override;

private:
    Ashgrove::Core::InputSystem* Input();
    void Hide();

    Engine::Ref<Ashgrove::Core::InputSystem> _input;
    std::optional<Ashgrove::Rules::Board> _board;
    bool _boardTried = false;
    float _shownFor = -1.f;
    size_t _inputsWhenShown = 0;
};

// Level numbers won with hints, kept in the stored settings ("HintedLevels").
struct HintedLevels {
    static bool Contains(int level);
    static void Set(int level, bool hinted);
};

}  // namespace Ashgrove::Level::UI

namespace Ashgrove::Level::UI {

// On a level selection item: shows its mark when the level was won with hints.
class HintedMark : public Engine::Component {
public:
    // Editor-set: the mark, hidden unless the level was won with hints.
    Engine::Ref<Engine::GameObject> mark;
    void Start() override;
};

}  // namespace Ashgrove::Level::UI
