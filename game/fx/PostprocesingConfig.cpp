/*
 * Looks up the volume on its own object once, at the start.
 */
#include "game/fx/PostprocesingConfig.h"

#include "engine/core/GameObject.h"

namespace Ashgrove::Utilities {

void PostprocesingConfig::Start() { _ppVolume = gameObject().GetComponent<PostProcessVolume>(); }

}  // namespace Ashgrove::Utilities
