#pragma once
// Runs the input step of the frame: the devices take what arrived since the
// last frame, then every enabled action set raises its notifications. It
// hooks itself into the world's input phase; adding a device or enabling an
// action attaches it to the current world, and hosts may call Attach
// themselves.
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"

namespace Engine {

class World;
class InputActionAsset;

class InputRuntime {
public:
    // Idempotent per world; the hook goes away with the world.
    static void Attach(World& world);
    static void AttachToCurrentWorld();
    static bool IsAttached(const World& world);

    // The input step itself (the world's input phase calls it).
    static void Update();
    // Counts input steps; "this frame" queries compare against it.
    static uint64_t updateCount();
    // Raised at the end of every input step, after the action notifications,
    // for whatever copies device state elsewhere (the interface's pointers).
    static Event<>& updated();

    // Action sets register themselves while they live.
    static void Register(InputActionAsset& asset);
    static void Unregister(InputActionAsset& asset);
    // Deletes a set now, or after the input step when a listener of that step
    // throws its own set away.
    static void Retire(std::unique_ptr<InputActionAsset> asset);
};

}  // namespace Engine
