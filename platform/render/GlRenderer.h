#pragma once
// Draws a prepared frame with OpenGL 3.3 core: the sky, lit meshes in
// instanced batches, blob shadows, sorted transparent meshes and additive
// particles into a multisampled HDR target, then bloom and tone mapping
// into the window.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/GpuTextureCache.h"
#include "platform/render/KeptSky.h"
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
    // A screen whose camera stands still for long (a menu) keeps its sky
    // between frames: a copy instead of the sky's pass, for a target's memory.
    bool keepStillSky = false;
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
    // The same in two steps. Prepare says whether the picture differs from
    // the last one drawn; Draw then draws it, or composites the kept scene into the window again.
    bool Prepare(Engine::World& world, int width, int height);
    void Draw(int width, int height);

    const Engine::DrawList& lastFrame() const { return list_; }
    // Draw calls and triangles the last frame sent, every pass counted.
    const Engine::DrawWork& lastWork() const { return work_; }
    RendererSettings settings;
    int msaaSamples() const { return targets_.samples(); }

    // Fragments (samples, when multisampled) that passed the depth test in
    // the opaque pass, summed over the frames whose count has come back.
    // Counted only where the driver can (not WebGL); a count is read a frame
    // or two after it was asked for, so drawing never waits on it.
    struct FragmentTally {
        uint64_t fragments = 0;
        uint64_t frames = 0;
    };
    bool countsFragments() const { return fragmentQueries_[0] != 0; }
    const FragmentTally& fragmentTally() const { return fragmentTally_; }
    // Waits for the counts still on their way (at the end of a timed run).
    void FinishFragmentCounts();

private:
    void DrawShadowMap();
    bool EnsureShadowMap();
    // Built on the first frame that draws a shadow map; false if it does not build.
    bool EnsureShadowMapProgram();
    void Composite(int width, int height);
    void DrawSky();
    uint64_t SkySignature(int width, int height) const;
    void DrawOpaque();
    void DrawTransparent();
    void DrawBlobShadows();
    void DrawParticles();
    void PostProcess(int width, int height, bool haveTargets);
    // The lit program for this material (dissolving or not) and these point
    // lights, in use with this frame's uniforms and the lights set.
    ShaderProgram& UseLit(const Engine::Material& m, uint32_t lightMask);
    // The lights of `mask` into the program's `slots` light uniforms.
    void SetLights(ShaderProgram& lit, uint32_t mask, int slots);
    void SetShadowUniforms(ShaderProgram& lit);
    void BindMaterial(ShaderProgram& lit, const Engine::Material& m);
    void BindInstances(const GpuMesh& mesh, size_t firstInstance);
    void DrawMesh(const GpuMesh& mesh, uint32_t instances);
    void FullscreenPass();
    void CollectFragmentCounts(bool wait);

    Engine::DrawListBuilder builder_;
    Engine::DrawList list_;
    GpuMeshCache meshes_;
    GpuTextureCache textures_;
    RenderTargets targets_;
    KeptSky keptSky_;

    // Builds of the lit program by the features a draw needs. Only the
    // dissolving ones may discard fragments, so the others are depth-tested
    // before they shade; none pays for a shadow map or texture it lacks.
    // Each feature set comes in a few point light counts (0, 2, 4, 8); a
    // draw with a count in between fills the rest with lights that add nothing.
    // No build for a single light: each build costs the driver about a
    // megabyte, and a second, empty light costs a pixel next to nothing.
    enum : unsigned { kLitDissolve = 1, kLitTextured = 2, kLitShadows = 4, kLitFeatureSets = 8 };
    static constexpr int kLightCounts[] = {0, 2, 4, 8};
    static constexpr unsigned kLightBuckets = sizeof(kLightCounts) / sizeof(kLightCounts[0]);
    static constexpr unsigned kLitVariants = kLitFeatureSets * kLightBuckets;
    struct LitSlot {
        std::unique_ptr<ShaderProgram> program;
        bool failed = false;
        uint64_t frame = 0;  // the frame whose uniforms it holds
    };
    ShaderProgram* LitVariant(unsigned features, unsigned lightBucket = 0);
    GLuint MaterialTexture(const Engine::Material& m);
    LitSlot lit_[kLitVariants];
    std::string litError_;
    uint64_t frameNumber_ = 0;
    ShaderProgram shadowMap_, sky_, prefilter_, down_, up_, billboard_, shadow_;
    // The last frame's composite, kept so an unchanged scene can be shown
    // again from the scene and bloom targets alone.
    struct {
        ShaderProgram program;
        bool bloom = false;
        float bloomIntensity = 0.f;
        float exposure = 1.f;
    } composite_;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    bool pictureKept_ = false;   // the scene targets hold the last frame's whole scene
    bool sceneChanged_ = true;   // what Prepare found
    uint64_t signature_ = 0;     // of the scene last prepared
    int shadowSize_ = 0;
    bool shadowMapFailed_ = false;  // its program did not build: asked once
    bool shadowsDrawn_ = false;
    bool avatarGlobalSet_ = false;  // "_AVATARposition" is set this frame
    ShaderProgram* litInUse_ = nullptr;
    uint32_t litLights_ = UINT32_MAX;       // the point lights the program in use holds
    Engine::DrawWork work_;
    static constexpr int kFragmentQueries = 3;
    GLuint fragmentQueries_[kFragmentQueries] = {};
    bool fragmentPending_[kFragmentQueries] = {};
    int nextFragmentQuery_ = 0;
    FragmentTally fragmentTally_;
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
