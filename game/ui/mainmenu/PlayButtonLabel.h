#pragma once
// Names the title screen's play button after what it will do: "Play" for a
// player with nothing saved (or who has just finished the whole game, when
// play starts over), "Continue" otherwise, with the level it continues.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class PlayButtonLabel : public Engine::Component {
public:
    // Editor-set: the button's caption and the smaller line under it (may be
    // left empty).
    Engine::Ref<Engine::Text> caption;
    Engine::Ref<Engine::Text> detail;

    // True when the play button continues saved progress.
    static bool Continues();
    // The caption and the detail line for the game manager's state now.
    static std::string CaptionText();
    static std::string DetailText();

    void Start() override;
};
