#pragma once
// A short notice on screen when stored progress could not be written (a full
// disk, a read-only folder): the player learns it in the game, not only on a
// terminal nobody reads. It shows each new failure for a few seconds of real
// time, also across a scene load.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Ashgrove::Core {

class SaveNotice : public Engine::Component {
public:
    // Editor-set: the label and the object that carries it (shown while a
    // notice is up).
    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::GameObject> panel;
    float showSeconds = 6.f;

    void Start() override;
    void Update() override;

    // The words shown for the store's last failed save.
    static std::string Message();
    // Whether a notice is up now.
    static bool Showing() { return remaining_ > 0.f; }
    // Forgets what was shown (tests).
    static void Reset();

private:
    void Refresh();

    // Kept across scenes: a failure met while leaving a level is still shown
    // in the next scene.
    static int seen_;
    static float remaining_;
};

}  // namespace Ashgrove::Core
