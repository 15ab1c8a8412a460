#pragma once
// The line on the win panel of the last level: the game is finished, with
// the stars of every level added up. Hidden on every other level.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Content {

class EndingNote : public Engine::Component {
public:
    // The object shown on the last level only, and its text.
    Engine::Ref<Engine::GameObject> note;
    Engine::Ref<Engine::Text> label;

    void OnEnable() override;

    // The text for a finished game with `stars` of `most` stars.
    static std::string Text(int stars, int most);
};

}  // namespace Content
