#pragma once
// The themes a build can dress its scenes in, one drawn at random per load.
#include <memory>
#include <vector>

#include "game/fx/MaterialsSettings.h"

class RandomMaterialConfig {
public:
    // Editor-set; expected not to be empty.
    std::vector<std::shared_ptr<const MaterialsSettings>> allConfigs;

    // One theme, every one equally likely, from the engine's shared random
    // numbers (seeded in tests and headless runs); null when there is none.
    std::shared_ptr<const MaterialsSettings> GetRandomMaterialSettings() const;
};
