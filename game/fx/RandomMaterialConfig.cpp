/*
 * Picks one theme at random; an empty list gives null before an index is drawn.
 */
#include "game/fx/RandomMaterialConfig.h"

#include "engine/core/Random.h"

std::shared_ptr<const MaterialsSettings> RandomMaterialConfig::GetRandomMaterialSettings() const {
    if (allConfigs.empty()) return nullptr;
    const int index = Engine::Random::Range(0, static_cast<int>(allConfigs.size()));
    return allConfigs[static_cast<size_t>(index)];
}
