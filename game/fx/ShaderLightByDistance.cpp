#include "game/fx/ShaderLightByDistance.h"

#include "engine/core/World.h"
#include "engine/render/ShaderGlobals.h"

void ShaderLightByDistance::Start() { _avatarTransform = world().Find("Pipkin"); }

void ShaderLightByDistance::Update() {
    if (!_avatarTransform) return;
    const Engine::Vector3 p = _avatarTransform->transform().position();
    // w stays 0: shaders read a position, not a weight.
    Engine::Shader::SetGlobalVector(kAvatarPositionName, Engine::Vector4(p, 0.f));
}
