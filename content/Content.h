#pragma once
// Everything a scene editor would hold, registered once at start: meshes,
// object templates, scenes, layers and the execution order.
namespace Engine {
class World;
}

namespace Content {

void RegisterAll();

// The objects that live across scenes; every scene builder makes them, and a
// copy met when one is alive already removes itself.
void CreatePersistentObjects(Engine::World& world);

}  // namespace Content
