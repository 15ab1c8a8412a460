#pragma once
// Draws a prepared frame with OpenGL 3.3 core: the sky, lit meshes in
// instanced batches, blob shadows, sorted transparent meshes and additive
// particles into a multisampled HDR target, then bloom and tone mapping
// into the window.
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/GpuTextureCache.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/ShaderProgram.h"

namespace Engine {
class World;
class Material;
}

namespace Platform {

// What the window decides; the scene's post-processing comes with the frame.
struct RendererSettings {
    int msaaSamples = 4;
    int shadowMapSize = 1024;
    bool shadowMap = true;     // off: only blob shadows, no shadow map pass
    int bloomFirstDivisor = 2;  // the bloom chain starts at 1/2 (or 1/4...) of the frame
    int bloomLevels = 6;        // blur levels, each a pass down and a pass up
    float renderScale = 1.f;    // the 3D scene's size against the window's (0.25..1)
    float bloomKnee = 0.5f;
    float particleIntensity = 1.6f;
};

class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False with a reason when the shaders do not build.
    bool Init(std::string& error);
    // Prepares and draws the world's live camera into the window's
    // framebuffer of the given pixel size.
    void Render(Engine::World& world, int width, int height);

    const Engine::DrawList& lastFrame() const { return list_; }
    RendererSettings settings;
    int msaaSamples() const { return targets_.samples(); }

private:
    void DrawShadowMap();
    bool EnsureShadowMap();
    void DrawSky();
    void DrawOpaque();
    void DrawTransparent();
    void DrawBlobShadows();
    void DrawParticles();
    void PostProcess(int width, int height, bool haveTargets);
    void BindMaterial(const Engine::Material& m);
    void BindInstances(const GpuMesh& mesh, size_t firstInstance);
    void FullscreenPass();

    Engine::DrawListBuilder builder_;
    Engine::DrawList list_;
    GpuMeshCache meshes_;
    GpuTextureCache textures_;
    RenderTargets targets_;

    ShaderProgram lit_, shadowMap_, sky_, prefilter_, down_, up_, composite_, billboard_, shadow_;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 0;
    bool shadowsDrawn_ = false;
    bool avatarGlobalSet_ = false;  // "_AVATARposition" is set this frame
    GLuint emptyVao_ = 0;
    GLuint instanceVbo_ = 0;
    GLuint quadVbo_ = 0;
    GLuint billboardVao_ = 0, billboardVbo_ = 0;
    GLuint shadowVao_ = 0, shadowVbo_ = 0;
    struct Instance {
        glm::mat4 model;
        glm::mat3 normal;
    };
    std::vector<Instance> instances_;
    std::vector<float> scratch_;
};

}  // namespace Platform
