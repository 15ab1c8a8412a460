#pragma once
// Hands the avatar's position to every shader each frame, so the board can
// light up or reveal itself around the avatar.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ShaderLightByDistance : public Engine::Component {
public:
    static constexpr const char* kAvatarPositionName = "_AVATARposition";

    void Start() override;
    void Update() override;

    const Engine::GameObject* avatar() const { return _avatarTransform.get(); }

private:
    // The avatar ("Pipkin"); found before the first frame.
    Engine::Ref<Engine::GameObject> _avatarTransform;
};
