#pragma once
// Holds the post-processing volume of its object for builds that soften it
// (the value for the web build is kept here; nothing reads it yet).
#include "engine/core/Component.h"
#include "game/fx/PostProcessVolume.h"

namespace Ashgrove::Utilities {

class PostprocesingConfig : public Engine::Component {
public:
    static constexpr float WebGLintensity = 0.01f;

    void Start() override;

    PostProcessVolume* volume() const { return _ppVolume.get(); }

private:
    Engine::Ref<PostProcessVolume> _ppVolume;
};

}  // namespace Ashgrove::Utilities
