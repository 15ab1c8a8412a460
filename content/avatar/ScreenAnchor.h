#pragma once
// Keeps an interface element over a point of the scene: each frame it places
// the element where the main camera sees its target.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Content {

class ScreenAnchor : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<Engine::GameObject> target;

    // The screen point, in pixels from the lower-left corner, where the main
    // camera sees `world`; false behind the camera or without one.
    static bool WorldToScreen(const Engine::Vector3& world, Engine::Vector2& screen);

    void LateUpdate() override;
};

}  // namespace Content
