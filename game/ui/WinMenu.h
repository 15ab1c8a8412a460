#pragma once
// The win panel: fills the stars one by one; "Next" records the win and moves
// on, "Home" leaves without recording.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/ui/StartAnimation.h"

namespace Ashgrove::Level::UI {

class WinMenu : public Engine::Component {
public:
    // Editor-set: one per star in display order, at least three.
    std::vector<Engine::Ref<StartAnimation>> Stars;
    // Editor-set: the caption of the "Next" button, which promises a next
    // level only when there is one.
    Engine::Ref<Engine::Text> nextCaption;
    static constexpr const char* kNextCaption = "Next level";
    static constexpr const char* kLastCaption = "Finish";

    void PlayStars(int stars);
    Engine::Routine ShowStars(int stars);
    void NextLevel();
    void GoHome();
    // Plays the level again from its start; the win is not recorded.
    void Retry();

    // Editor-set: the lines under the stars (time, inputs, star limits).
    Engine::Ref<Engine::Text> summary;
    struct Summary {
        float seconds = 0.f;
        int inputs = 0;
        std::optional<int> fewestInputs;
        int maxTime3Stars = 0;
        int maxTime2Stars = 0;
        int hints = 0;
    };
    static std::string SummaryText(const Summary& s);
    // What the running level makes of it.
    static Summary CurrentSummary();

    void OnEnable() override;
};

}  // namespace Ashgrove::Level::UI
