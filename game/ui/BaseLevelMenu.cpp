/*
 * Stores the audio source player at start, so a subclass overriding Start must call this one.
 */
#include "game/ui/BaseLevelMenu.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioSourcePlayer.h"

namespace Ashgrove::Level::UI {

void BaseLevelMenu::Start() { _audioSourcePlayer = gameObject().GetComponentInParent<Ashgrove::Core::AudioSourcePlayer>(); }

}  // namespace Ashgrove::Level::UI
