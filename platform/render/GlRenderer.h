#pragma once
// Draws a prepared frame with OpenGL 3.3 core.
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/ShaderProgram.h"

namespace Engine {
class World;
}

namespace Platform {

class GlRenderer {
public:
    // False with a reason when the shaders do not build.
    bool Init(std::string& error);
    // Prepares and draws the world's live camera into the bound framebuffer
    // of the given pixel size.
    void Render(Engine::World& world, int width, int height);

    const Engine::DrawList& lastFrame() const { return list_; }

private:
    void DrawItems(const std::vector<Engine::DrawItem>& items);

    Engine::DrawListBuilder builder_;
    Engine::DrawList list_;
    GpuMeshCache meshes_;
    ShaderProgram lit_;
};

}  // namespace Platform
