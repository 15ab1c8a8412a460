#pragma once
// The win panel: fills the stars one by one; "Next" records the win and moves
// on, "Home" leaves without recording.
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
};

}  // namespace Ashgrove::Level::UI
