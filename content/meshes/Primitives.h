#pragma once
// Procedural meshes every template draws with, registered by name:
// "Box", "RoundedBox", "Plane", "Sphere", "Cylinder", "Cone", "Prism3" (a
// three-sided cylinder: a triangle seen from above).
#include <memory>

#include "engine/render/Mesh.h"

namespace Content {

std::shared_ptr<Engine::Mesh> MakeBox(float size = 1.f);
std::shared_ptr<Engine::Mesh> MakeRoundedBox(float radius = 0.12f, int segments = 1);
std::shared_ptr<Engine::Mesh> MakePlane();
std::shared_ptr<Engine::Mesh> MakeSphere(int rings = 16, int sectors = 24);
std::shared_ptr<Engine::Mesh> MakeCylinder(int sectors = 24);
std::shared_ptr<Engine::Mesh> MakeCone(int sectors = 24);
std::shared_ptr<Engine::Mesh> MakePrism3();

void RegisterPrimitiveMeshes();

}  // namespace Content
