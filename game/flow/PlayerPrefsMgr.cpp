#include "game/flow/PlayerPrefsMgr.h"

#include "engine/core/World.h"

namespace Ashgrove::Core {

Engine::Ref<PlayerPrefsMgr> PlayerPrefsMgr::_instance;

void PlayerPrefsMgr::Awake() {
    if (!_instance) {
        _instance = this;
    } else if (_instance.get() != this) {
        // Only the component goes: its scene object may carry other things.
        world().Destroy(this);
    }
}

}  // namespace Ashgrove::Core
