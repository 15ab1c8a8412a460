/*
 * Draws one frame from a draw list: shadow map, opaque meshes, sky, blob shadows, transparent
 * meshes and particles, then bloom and a composite into the window. Prepare builds the list and
 * hashes it with several settings; Draw then either repaints everything or, when the hash matches
 * and the last picture is still held, repeats only the composite. Render runs the two in that
 * order, and Init must have succeeded first. The passes share one instance buffer, filled once per
 * full draw, and rely on each other's GL state, so their order matters. Lit shader variants are
 * built on demand and cached.
 */
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <string>

#include "engine/core/Hash.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture.h"
#include "platform/render/Shaders.h"
#include "platform/render/TextureSampling.h"

namespace Platform {
using Engine::Color;
using Engine::Vector3;
using Engine::Vector4;

namespace {

// Prepare looks this global up and hashes it, and SetFrameUniforms uploads it, so a moving avatar
// makes the scene count as changed.
constexpr char kAvatarPosition[] = "_AVATARposition";

Vector3 Rgb(const Color& c) { return Vector3(c.r, c.g, c.b); }

// Per-instance attributes 1 and 2 after a unit quad's corners at 0.
void SetupQuadInstances(GLuint vao, GLuint quad, GLuint instances, int secondSize) {
    // The vertex array records which buffer each attribute reads at the time of its pointer call,
    // so each buffer must be bound before its own pointers are set. Later draws then need only the
    // vertex array and fresh data in the instance buffer.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, quad);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // Instances are tightly packed floats: a secondSize of 4 gives (4 + 4) * 4 = 32 bytes, and 1
    // gives 20. The vectors filled in DrawParticles and DrawBlobShadows must keep exactly this
    // layout.
    const GLsizei stride = static_cast<GLsizei>((4 + secondSize) * sizeof(float));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    // A divisor of 1 moves the attribute on once per instance instead of once per vertex, so all
    // four corners of a quad see the same values.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, secondSize, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

}  // namespace

// The GL context must still be current here. Deleting the name 0 is ignored by GL, so buffers and
// arrays that were never made need no test of their own.
GlRenderer::~GlRenderer() {
    GLuint buffers[] = {instanceVbo_, quadVbo_, billboardVbo_, shadowVbo_};
    glDeleteBuffers(4, buffers);
    GLuint arrays[] = {emptyVao_, billboardVao_, shadowVao_};
    glDeleteVertexArrays(3, arrays);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    if (countsFragments()) glDeleteQueries(kFragmentQueries, fragmentQueries_);
}

// Stops at the first program that fails and leaves the reason in error. The vertex arrays, buffers
// and queries are made only after all the programs build, so nothing may be drawn after a false
// return.
bool GlRenderer::Init(std::string& error) {
    struct Program {
        ShaderProgram& program;
        const char* vs;
        const char* fs;
        const char* name;
    };
    // The shadow map's program is left for the first frame that draws one
    // (most frames on a software renderer never do): a linked program holds
    // its compiled code in the driver whether it draws or not.
    Program programs[] = {
        {sky_, Shaders::kSkyVertex, Shaders::kSkyFragment, "sky"},
        {prefilter_, Shaders::kFullscreenVertex, Shaders::kBloomPrefilterFragment, "bloom prefilter"},
        {down_, Shaders::kFullscreenVertex, Shaders::kBloomDownFragment, "bloom down"},
        {up_, Shaders::kFullscreenVertex, Shaders::kBloomUpFragment, "bloom up"},
        {composite_.program, Shaders::kFullscreenVertex, Shaders::kCompositeFragment, "composite"},
        {billboard_, Shaders::kBillboardVertex, Shaders::kBillboardFragment, "particles"},
        {shadow_, Shaders::kShadowVertex, Shaders::kShadowFragment, "shadows"},
    };
    for (Program& p : programs) {
        std::string why;
        if (!p.program.Build(p.vs, p.fs, why)) {
            error = std::string("the ") + p.name + " shader does not build: " + why;
            return false;
        }
    }

    // The plain lit program is what almost every draw uses; the others are
    // built when a frame first needs them, to keep start-up short.
    if (!LitVariant(0)) {
        error = "the lit shader does not build: " + litError_;
        return false;
    }
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceVbo_);
    // The corners are in triangle strip order, so four vertices make both triangles. The quad is
    // one unit wide and centred on 0, and both billboards and blob shadows use it.
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glGenVertexArrays(1, &billboardVao_);
    glGenBuffers(1, &billboardVbo_);
    SetupQuadInstances(billboardVao_, quadVbo_, billboardVbo_, 4);
    glGenVertexArrays(1, &shadowVao_);
    glGenBuffers(1, &shadowVbo_);
    SetupQuadInstances(shadowVao_, quadVbo_, shadowVbo_, 1);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
#ifndef __EMSCRIPTEN__
    // WebGL only says whether any sample passed, so it counts nothing.
    glGenQueries(kFragmentQueries, fragmentQueries_);
#endif
    return true;
}

// Moves finished sample counts into the tally and frees their slots. Without wait, a result that
// is not ready is left for a later call, so the CPU never stalls on the GPU. With wait, the
// availability test is skipped and reading the result blocks until it is there.
void GlRenderer::CollectFragmentCounts(bool wait) {
#ifndef __EMSCRIPTEN__
    for (int i = 0; i < kFragmentQueries; ++i) {
        if (!fragmentPending_[i]) continue;
        GLuint ready = GL_FALSE;
        if (!wait) glGetQueryObjectuiv(fragmentQueries_[i], GL_QUERY_RESULT_AVAILABLE, &ready);
        if (!wait && !ready) continue;
        GLuint64 samples = 0;
        glGetQueryObjectui64v(fragmentQueries_[i], GL_QUERY_RESULT, &samples);
        fragmentPending_[i] = false;
        fragmentTally_.fragments += samples;
        // Counted together with the samples, so fragments divided by frames is the mean over
        // measured frames only; frames that found no free slot do not lower it.
        ++fragmentTally_.frames;
    }
#else
    (void)wait;
#endif
}

// Blocks until each count in flight has been added, for a caller that wants a complete tally.
void GlRenderer::FinishFragmentCounts() {
    if (countsFragments()) CollectFragmentCounts(true);
}

void GlRenderer::Render(Engine::World& world, int width, int height) {
    Prepare(world, width, height);
    Draw(width, height);
}

// Returns whether Draw has to repaint. The signature is stored here and not in Draw, so a Prepare
// that reports a change must be followed by its Draw before the next Prepare; otherwise the next
// comparison would be with a scene that was never painted.
bool GlRenderer::Prepare(Engine::World& world, int width, int height) {
    work_ = {};
    // An empty window has no aspect ratio, so this leaves before the division. The list and
    // signature keep their old values.
    if (width <= 0 || height <= 0) return sceneChanged_ = true;
    builder_.Build(world, float(width) / float(height), list_);
    // Looked up once here rather than for every material bound this frame.
    avatarGlobalSet_ = Engine::Shader::HasGlobalVector(kAvatarPosition);
    Engine::Hasher h;
    h.Add(list_.Signature());
    h.Add(avatarGlobalSet_);
    // The value is hashed only when it is set. Whether it is set was hashed just before, so
    // setting it for the first time changes the signature even if the value is zero.
    if (avatarGlobalSet_) h.Add(Engine::Shader::GetGlobalVector(kAvatarPosition));
    h.Add(width);
    h.Add(height);
    h.Add(settings.renderScale);
    h.Add(settings.msaaSamples);
    h.Add(settings.shadowMap);
    h.Add(settings.bloomFirstDivisor);
    h.Add(settings.bloomLevels);
    h.Add(settings.particleIntensity);
    const uint64_t signature = h.value();
    // A matching signature is not enough by itself: the targets must also still hold a finished
    // picture, which pictureKept_ records.
    sceneChanged_ = !pictureKept_ || signature != signature_;
    signature_ = signature;
    return sceneChanged_;
}

void GlRenderer::Draw(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (!sceneChanged_ && pictureKept_) {
        // The same picture as last frame: the scene and bloom targets still
        // hold it, so only the composite into the window runs again.
        Composite(width, height);
        return;
    }
    // Only Composite sets this again. When the targets cannot be made, PostProcess returns before
    // reaching it, so the flag stays false and each later frame is drawn in full.
    pictureKept_ = false;
    // UseLit compares this with the number stored in each shader slot to upload the per-frame
    // uniforms once per program and frame.
    ++frameNumber_;

    if (list_.view.valid) {
        instances_.clear();
        // The normal matrix is kept with the renderer's placement, so a board
        // that stands still inverts no matrices per frame.
        auto add = [&](const Engine::DrawItem& item) {
            instances_.push_back({item.model, item.renderer->placement().normal});
        };
        // Opaque items go first and transparent ones follow, so an opaque item's index is also its
        // instance index, while transparent item i sits at opaque.size() + i. DrawTransparent and
        // the batches depend on this order.
        for (const auto& item : list_.opaque) add(item);
        for (const auto& item : list_.transparent) add(item);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                     instances_.data(), GL_STREAM_DRAW);
        // Must follow the upload, since the shadow casters read their matrices from the same
        // instance buffer.
        DrawShadowMap();
    }

    // The 3D scene may be drawn smaller than the window and stretched by the
    // composite pass; the interface is drawn afterwards at full size.
    const float scale = std::clamp(settings.renderScale, 0.25f, 1.f);
    // Adding 0.5 rounds to the nearest pixel: a width of 1001 at scale 0.5 gives 500.5 + 0.5, so
    // 501. The lower bound of 1 keeps a tiny window from asking for an empty target.
    const int sceneWidth = std::max(1, static_cast<int>(float(width) * scale + 0.5f));
    const int sceneHeight = std::max(1, static_cast<int>(float(height) * scale + 0.5f));
    const bool haveTargets = targets_.Ensure(sceneWidth, sceneHeight, settings.msaaSamples, settings.bloomFirstDivisor,
                                             settings.bloomLevels);
    // A quiet screen's still camera takes its sky from the kept picture.
    bool skyKept = false;
    if (!settings.keepStillSky) keptSky_.Release();
    // The kept sky is tried only for a valid view and single-sampled targets; in other cases
    // DrawSky runs after the opaque pass. The framebuffer and viewport are set below this step, so
    // it does not matter what it leaves bound.
    if (settings.keepStillSky && list_.view.valid && haveTargets && targets_.samples() == 0)
        skyKept = keptSky_.Use(SkySignature(sceneWidth, sceneHeight), sceneWidth, sceneHeight, [&] { DrawSky(); });
    glBindFramebuffer(GL_FRAMEBUFFER, haveTargets ? targets_.sceneFramebuffer() : 0);
    glViewport(0, 0, haveTargets ? sceneWidth : width, haveTargets ? sceneHeight : height);
    // Clears obey the depth mask, so writing must be on or the old depth would survive.
    glDepthMask(GL_TRUE);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    // The copied sky fills the colour buffer, which makes both the colour clear and the later
    // DrawSky unnecessary. Depth still has to be cleared for the meshes.
    if (skyKept) {
        glClear(GL_DEPTH_BUFFER_BIT);
        keptSky_.CopyInto(targets_.sceneFramebuffer());
    } else {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (list_.view.valid) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        // Meshes wind their front faces clockwise as seen from outside.
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        DrawOpaque();
        // After the opaque pass, at the far plane: only the pixels that no
        // surface covers are shaded.
        if (!skyKept) DrawSky();
        // The blended passes mix with what is already in the colour buffer, so the opaque surfaces
        // and the sky must be there first. They also test against the depth the opaque pass wrote.
        DrawBlobShadows();
        DrawTransparent();
        DrawParticles();
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
    }
    PostProcess(width, height, haveTargets);
    // Reached by full draws only; a frame that just repeats the composite has already returned.
    meshes_.EndFrame();
}

// Makes the depth texture and its framebuffer at the clamped size, and remakes both when the size
// setting changes. Returns false if the driver refuses the framebuffer.
bool GlRenderer::EnsureShadowMap() {
    const int size = std::clamp(settings.shadowMapSize, 256, 8192);
    if (shadowSize_ == size) return shadowFbo_ != 0;  // made, or refused, at this size already
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    shadowFbo_ = shadowTexture_ = 0;
    // Recorded before the outcome is known, so a refused size is remembered and not tried again
    // every frame. A different size gets a new attempt.
    shadowSize_ = size;
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    SetClampedSampling(GL_LINEAR, GL_LINEAR);
    // With comparison on, a read returns the result of comparing a reference depth with the stored
    // one instead of the depth itself. The lit shader therefore needs a shadow sampler for this
    // texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // There is no colour attachment. Desktop GL may call the framebuffer incomplete if its draw or
    // read buffer names a missing one.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!ok) {
        glDeleteFramebuffers(1, &shadowFbo_);
        glDeleteTextures(1, &shadowTexture_);
        shadowFbo_ = shadowTexture_ = 0;
    }
    return ok;
}

// Builds on first need and remembers a failure, so a broken shader is compiled once and not every
// frame.
bool GlRenderer::EnsureShadowMapProgram() {
    if (shadowMap_.id() == 0 && !shadowMapFailed_) {
        std::string why;
        shadowMapFailed_ = !shadowMap_.Build(Shaders::kShadowMapVertex, Shaders::kShadowMapFragment, why);
    }
    return !shadowMapFailed_;  // without it the scene is drawn with blob shadows only
}

void GlRenderer::DrawShadowMap() {
    // Cleared first so that each early return below leaves it false. UseLit then picks variants
    // without shadows and DrawOpaque binds no shadow texture.
    shadowsDrawn_ = false;
    // The cheap tests come first: the texture and the program are made only once a frame has
    // shadows and something to cast them.
    if (!settings.shadowMap || !list_.hasShadows || list_.shadowCasterBatches.empty() || !EnsureShadowMap() ||
        !EnsureShadowMapProgram())
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both faces, so thin pieces (flags, door leaves) still cast.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, by more on steep slopes, so that a lit surface
    // does not shadow itself through rounding.
    glPolygonOffset(1.5f, 2.f);
    shadowMap_.Use();
    shadowMap_.Set("uLightViewProjection", list_.shadowViewProjection);
    for (const Engine::DrawBatch& batch : list_.shadowCasterBatches) {
        // Caster batches index the opaque list, so batch.first finds both the mesh and the first
        // instance.
        const GpuMesh& g = meshes_.Get(*list_.opaque[batch.first].mesh);
        BindInstances(g, batch.first);
        DrawMesh(g, batch.count);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowsDrawn_ = true;
}

namespace {
struct SkyLook {
    Vector3 top, horizon, bottom;
    float exponent = 1.f;
};

// Starts from shades of the background colour and lets the sky material replace them one by one. A
// grey of 0.4 gives a top of 0.22, a horizon of 0.53 and a bottom of 0.32. DrawSky and
// SkySignature both use this, so they agree on the look.
SkyLook SkyLookOf(const Engine::DrawList& list) {
    const Color bg = list.view.background;
    SkyLook s{Rgb(bg) * 0.55f, Rgb(bg) * 1.25f + Vector3(0.03f), Rgb(bg) * 0.8f};
    if (const Engine::Material* m = list.sky) {
        if (m->HasColor("_TopColor")) s.top = Rgb(m->GetColor("_TopColor"));
        if (m->HasColor("_HorizonColor")) s.horizon = Rgb(m->GetColor("_HorizonColor"));
        if (m->HasColor("_BottomColor")) s.bottom = Rgb(m->GetColor("_BottomColor"));
        // A sky that only names a tint is that tint everywhere.
        if (!m->HasColor("_TopColor") && m->HasColor("_Tint")) s.top = s.horizon = s.bottom = Rgb(m->GetColor("_Tint"));
        s.exponent = m->GetFloat("_Exponent", 1.f);
    }
    return s;
}
}  // namespace

// Hashes the values DrawSky reads, plus the target size. A new input to DrawSky must be added here
// too, or a kept sky would be shown after that input changed.
uint64_t GlRenderer::SkySignature(int width, int height) const {
    const SkyLook s = SkyLookOf(list_);
    Engine::Hasher h;
    h.Add(s.top);
    h.Add(s.horizon);
    h.Add(s.bottom);
    h.Add(s.exponent);
    h.Add(list_.view.viewProjection);
    h.Add(list_.view.position);
    h.Add(width);
    h.Add(height);
    return h.value();
}

// Tests depth without writing it, and leaves depth writes and face culling on for the passes that
// follow.
void GlRenderer::DrawSky() {
    const SkyLook look = SkyLookOf(list_);
    Vector3 top = look.top, horizon = look.horizon, bottom = look.bottom;
    const float exponent = look.exponent;
    glEnable(GL_DEPTH_TEST);
    // The depth buffer is cleared to 1, the far plane's own depth, so a strict less-than test
    // would reject a sky drawn there.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    sky_.Use();
    sky_.Set("uInverseViewProjection", glm::inverse(list_.view.viewProjection));
    sky_.Set("uCameraPos", list_.view.position);
    sky_.Set("uTop", top);
    sky_.Set("uHorizon", horizon);
    sky_.Set("uBottom", bottom);
    // Divided once here rather than at each pixel. An exponent of 2 gives 0.5; zero or less is
    // raised to 0.01 and gives 100, so the result stays finite.
    sky_.Set("uInverseExponent", 1.f / std::max(exponent, 0.01f));
    FullscreenPass();
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Expects the program to be in use and BindInstances to have bound this mesh, whose vertex array
// supplies the index buffer. A mesh of 36 indices drawn 10 times adds one draw call and 36 / 3 *
// 10 = 120 triangles to the tally.
void GlRenderer::DrawMesh(const GpuMesh& mesh, uint32_t instances) {
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances));
    ++work_.drawCalls;
    work_.triangles += uint64_t(mesh.indexCount / 3) * instances;
}

// Points attributes 3 to 6 at the model matrix columns and 7 to 9 at the normal matrix columns.
// The first instance is chosen by moving the byte offset, so the draw call needs no base instance.
void GlRenderer::BindInstances(const GpuMesh& mesh, size_t firstInstance) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    static_assert(sizeof(Instance) == 25 * sizeof(float), "instances are packed floats");
    // An instance is 16 + 9 floats, or 100 bytes. Instance 10 therefore starts at byte 1000, and
    // its third model column at 1000 + 2 * 16 = 1032.
    const size_t base = firstInstance * sizeof(Instance);
    for (GLuint col = 0; col < 4; ++col) {
        glEnableVertexAttribArray(3 + col);
        glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + col * sizeof(Vector4)));
        glVertexAttribDivisor(3 + col, 1);
    }
    for (GLuint col = 0; col < 3; ++col) {
        glEnableVertexAttribArray(7 + col);
        glVertexAttribPointer(7 + col, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + sizeof(glm::mat4) + col * sizeof(Vector3)));
        glVertexAttribDivisor(7 + col, 1);
    }
}

// Call after UseLit has put the program in use. Uniforms keep their values between draws, so
// settings that a material lacks are written with defaults here; otherwise the previous material's
// would show through.
void GlRenderer::BindMaterial(ShaderProgram& lit, const Engine::Material& m) {
    lit.Set("uColor", m.GetColor("_Color"));
    lit.Set("uEmission", m.HasColor("_EmissionColor") ? Rgb(m.GetColor("_EmissionColor")) : Vector3(0.f));
    // Made here once per material rather than at every pixel.
    const float smoothness = std::clamp(m.GetFloat("_Smoothness", 0.25f), 0.f, 1.f);
    // Smoothness runs the exponent from 8 to 96 and the strength from 0 to 0.5. The default of
    // 0.25 gives 8 + 88 * 0.25 = 30 and 0.125.
    lit.Set("uShininess", 8.f + (96.f - 8.f) * smoothness);
    lit.Set("uSpecular", 0.5f * smoothness);
    lit.Set("uOpen", m.GetFloat("_Open", 0.f));

    // UseLit makes the same lookup to choose the textured variant, so the two must agree. Without
    // a texture the sampler and tiling are left alone.
    const GLuint tex = MaterialTexture(m);
    if (tex) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
        lit.Set("uMainTex", 0);
        Vector4 st(m.GetFloat("_MainTexTilingX", 1.f), m.GetFloat("_MainTexTilingY", 1.f),
                   m.GetFloat("_MainTexOffsetX", 0.f), m.GetFloat("_MainTexOffsetY", 0.f));
        lit.Set("uMainTexST", st);
    }

    // Ground tiles ("Tile" shader, or any material that asks) warm up around the avatar.
    const bool haveAvatar = avatarGlobalSet_;
    // A material's own value wins over the shader's default, so a tile can turn its glow off with
    // 0.
    const float glow = m.GetFloat("_AvatarGlow", m.shader() == "Tile" ? 0.8f : 0.f);
    // Written even when it is 0, to clear the glow of the last material. Radius and colour matter
    // only with a glow, so they are skipped without one.
    lit.Set("uGlowStrength", haveAvatar ? glow : 0.f);
    if (haveAvatar && glow > 0.f) {
        lit.Set("uGlowRadius", std::max(0.01f, m.GetFloat("_AvatarGlowRadius", 2.5f)));
        lit.Set("uGlowColor",
                 m.HasColor("_AvatarGlowColor") ? Rgb(m.GetColor("_AvatarGlowColor")) : Vector3(1.f, 0.62f, 0.3f));
    }
}

namespace {
// Values that stay the same for the whole frame. UseLit sends them once per program and frame, not
// per draw.
void SetFrameUniforms(ShaderProgram& lit, const Engine::DrawList& list) {
    lit.Set("uViewProjection", list.view.viewProjection);
    lit.Set("uCameraPos", list.view.position);
    // The way back towards the sun (the light travels along lightDirection).
    lit.Set("uSunDirection",
            glm::length(list.lightDirection) > 0.f ? -glm::normalize(list.lightDirection) : Vector3(0, 1, 0));
    lit.Set("uLightColor", list.lightColor);
    lit.Set("uSkyAmbient", list.ambientSky);
    lit.Set("uGroundAmbient", list.ambientGround);
    lit.Set("uAvatarPosition", Engine::Shader::GetGlobalVector(kAvatarPosition));
}

// Picks the variant that dissolves; BindMaterial sends the same value as uOpen.
bool Dissolves(const Engine::Material& m) { return m.GetFloat("_Open", 0.f) > 0.f; }
}  // namespace

// Returns 0 both when the material names no texture and when the name is not found, so a missing
// texture draws as plain colour.
GLuint GlRenderer::MaterialTexture(const Engine::Material& m) {
    const std::string& name = m.GetTexture("_MainTex");
    if (name.empty()) return 0;
    auto t = Engine::Textures::Find(name);
    return t ? textures_.Get(*t) : 0;
}

namespace {
// The smallest built light count that holds `count` lights.
unsigned LightBucket(int count, const int* counts, unsigned buckets) {
    // The counts must rise from bucket to bucket for the first match to be the smallest. With
    // counts of 0, 4 and 8, for instance, 3 lights would take the second bucket.
    for (unsigned b = 0; b < buckets; ++b)
        if (counts[b] >= count) return b;
    // More lights than the largest count still get the last bucket, and SetLights drops the
    // surplus.
    return buckets - 1;
}
}  // namespace

// Returns the lit program for a feature set and light bucket, building it on first use, or null if
// it does not build. The first draw that needs a variant pays for its compile.
ShaderProgram* GlRenderer::LitVariant(unsigned features, unsigned lightBucket) {
    // Works as a range limit only while kLitFeatureSets is a power of two: with 8 sets the mask
    // would be 7.
    features &= kLitFeatureSets - 1;
    lightBucket = std::min(lightBucket, kLightBuckets - 1);
    LitSlot& slot = lit_[features + kLitFeatureSets * lightBucket];
    if (!slot.program && !slot.failed) {
        std::string defines;
        if (features & kLitDissolve) defines += "#define DISSOLVE\n";
        if (features & kLitTextured) defines += "#define TEXTURED\n";
        if (features & kLitShadows) defines += "#define SHADOWS\n";
        defines += "#define POINT_LIGHTS " + std::to_string(kLightCounts[lightBucket]) + "\n";
        const std::string fragment = Shaders::WithDefines(Shaders::kLitFragment, defines.c_str());
        auto program = std::make_unique<ShaderProgram>();
        if (program->Build(Shaders::kLitVertex, fragment.c_str(), litError_))
            slot.program = std::move(program);
        else
            slot.failed = true;  // asked once; the plain program stands in
    }
    return slot.program.get();
}

// Chooses and activates the program for one draw and brings its frame, shadow and light uniforms
// up to date. If the exact variant fails it gives up the features first, then the lights.
ShaderProgram& GlRenderer::UseLit(const Engine::Material& m, uint32_t lightMask) {
    unsigned features = 0;
    if (Dissolves(m)) features |= kLitDissolve;
    if (MaterialTexture(m)) features |= kLitTextured;
    if (shadowsDrawn_) features |= kLitShadows;
    // Only lights the frame holds count.
    lightMask &= (1u << std::min(list_.pointLights.size(), Engine::DrawListBuilder::kMaxPointLights)) - 1u;
    // With two lights in the frame the limit is (1 << 2) - 1 = 3, so a mask of binary 1011 becomes
    // 11 and counts as two lights.
    unsigned bucket = LightBucket(std::popcount(lightMask), kLightCounts, kLightBuckets);
    ShaderProgram* p = LitVariant(features, bucket);
    if (!p) {
        // Without its own build, the plain program with as many lights.
        features = 0;
        p = LitVariant(0, bucket);
    }
    // The last resort is the program without features in the first bucket. Nothing below tests for
    // null, so this one has to exist.
    if (!p) {
        features = 0;
        bucket = 0;
        lightMask = 0;
        p = LitVariant(0, 0);
    }
    if (p != litInUse_) {
        p->Use();
        litInUse_ = p;
        // The slot is found from features and bucket, which is why the fallbacks above must
        // rewrite them to match the program really used.
        LitSlot& slot = lit_[features + kLitFeatureSets * bucket];
        if (slot.frame != frameNumber_) {
            slot.frame = frameNumber_;
            SetFrameUniforms(*p, list_);
            if (features & kLitShadows) SetShadowUniforms(*p);
        }
        litLights_ = UINT32_MAX;  // each program keeps its own lights
    }
    SetLights(*p, lightMask, kLightCounts[bucket]);
    return *p;
}

// Packs the lights named by the mask into the first slots, in list order: binary 101 puts light 0
// in slot 0 and light 2 in slot 1. It writes to whichever program is current, so lit must be in
// use, and slots must not exceed kMax, the size of the arrays.
void GlRenderer::SetLights(ShaderProgram& lit, uint32_t mask, int slots) {
    if (mask == litLights_ || slots == 0) return;
    litLights_ = mask;
    constexpr size_t kMax = Engine::DrawListBuilder::kMaxPointLights;
    // Unused slots hold a black light far below the board: its falloff is
    // zero everywhere, so it adds nothing.
    Vector4 pos[kMax];
    Vector3 col[kMax];
    for (size_t i = 0; i < kMax; ++i) {
        pos[i] = Vector4(0.f, -1.0e4f, 0.f, 1.f);  // range 1
        col[i] = Vector3(0.f);
    }
    int count = 0;
    for (size_t i = 0; i < list_.pointLights.size() && i < kMax && count < slots; ++i) {
        if (!(mask & (1u << i))) continue;
        // The shader receives one over the range squared: a range of 5 gives 0.04. The floor keeps
        // a zero range from dividing by zero.
        const float range = std::max(list_.pointLights[i].range, 0.001f);
        pos[count] = Vector4(list_.pointLights[i].position, 1.f / (range * range));
        col[count] = list_.pointLights[i].color;
        ++count;
    }
    glUniform4fv(lit.Location("uPointPosInvRange2[0]"), slots, &pos[0].x);
    glUniform3fv(lit.Location("uPointColor[0]"), slots, &col[0].x);
}

void GlRenderer::SetShadowUniforms(ShaderProgram& lit) {
    // Always its own unit: two sampler kinds on one unit make draws fail.
    lit.Set("uShadowMap", 1);
    lit.Set("uShadowMatrix", list_.shadowViewProjection);
    // The one-argument vector fills both axes, as the map is square. A size of 2048 gives a texel
    // of 1 / 2048.
    lit.Set("uShadowTexel", Engine::Vector2(1.f / float(shadowSize_)));
    lit.Set("uShadowSize", Engine::Vector2(float(shadowSize_)));
}

void GlRenderer::DrawOpaque() {
    // Other passes have changed the current program since the last lit draw, so the remembered one
    // no longer holds and UseLit must activate its choice again.
    litInUse_ = nullptr;
    if (shadowsDrawn_) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glActiveTexture(GL_TEXTURE0);
    } else {
        // Nor may a colour texture left there by the last frame's post pass
        // stay on it (WebGL refuses the draw).
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
#ifndef __EMSCRIPTEN__
    // One count in flight per slot; a slot still waiting skips this frame.
    GLuint query = 0;
    // Measures the samples that pass in the opaque draws alone; sky, shadows and blended passes
    // fall outside. Finished counts are collected first, which may free the slot needed now.
    if (countsFragments()) {
        CollectFragmentCounts(false);
        const int slot = nextFragmentQuery_;
        if (!fragmentPending_[slot]) {
            query = fragmentQueries_[slot];
            fragmentPending_[slot] = true;
            // Moves on only when a slot was used, so a busy slot is tried again next frame and the
            // slots are used in turn.
            nextFragmentQuery_ = (slot + 1) % kFragmentQueries;
            glBeginQuery(GL_SAMPLES_PASSED, query);
        }
    }
#endif
    for (const Engine::DrawBatch& batch : list_.opaqueBatches) {
        // One draw covers the batch, so its items must share the first one's mesh, material and
        // light mask; only their matrices differ.
        const Engine::DrawItem& head = list_.opaque[batch.first];
        ShaderProgram& lit = UseLit(*head.material, batch.lightMask);
        BindMaterial(lit, *head.material);
        const GpuMesh& g = meshes_.Get(*head.mesh);
        BindInstances(g, batch.first);
        DrawMesh(g, batch.count);
    }
#ifndef __EMSCRIPTEN__
    // Ending a query that was never begun is a GL error, hence the test.
    if (query) glEndQuery(GL_SAMPLES_PASSED);
#endif
}

// Draws items one at a time in list order, because blending depends on what is already behind.
// Nothing is sorted here, so the list must arrive in drawing order.
void GlRenderer::DrawTransparent() {
    if (list_.transparent.empty()) return;
    litInUse_ = nullptr;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Glass is hidden by solid surfaces but writes no depth, so it does not hide transparent items
    // drawn after it.
    glDepthMask(GL_FALSE);
    const Engine::Material* bound = nullptr;
    const size_t base = list_.opaque.size();
    for (size_t i = 0; i < list_.transparent.size(); ++i) {
        const Engine::DrawItem& item = list_.transparent[i];
        // Taken before UseLit changes it. Material uniforms live in the program, so the same
        // material must be bound again when a different light count or feature switches programs.
        const ShaderProgram* before = litInUse_;
        ShaderProgram& lit = UseLit(*item.material, item.lightMask);
        if (item.material != bound || &lit != before) {
            bound = item.material;
            BindMaterial(lit, *item.material);
            // Glows add to what is behind them; glass covers it by its alpha.
            if (item.material->shader().find("Additive") != std::string::npos)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        const GpuMesh& g = meshes_.Get(*item.mesh);
        BindInstances(g, base + i);
        DrawMesh(g, 1);
    }
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawBlobShadows() {
    if (list_.blobShadows.empty()) return;
    // The scratch buffer is shared with DrawParticles; clearing keeps its memory, so steady frames
    // need no new allocation.
    scratch_.clear();
    // Five floats per disc, matching the 20-byte stride set up in Init: position and radius in
    // attribute 1, alpha in attribute 2.
    for (const auto& s : list_.blobShadows) scratch_.insert(scratch_.end(), {s.position.x, s.position.y, s.position.z, s.radius, s.alpha});
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_STREAM_DRAW);
    shadow_.Use();
    shadow_.Set("uViewProjection", list_.view.viewProjection);
    // With the blend below, a ground value of 0.8 under an alpha of 0.25 becomes 0.8 * 0.75 = 0.6;
    // the disc's own colour adds nothing.
    glEnable(GL_BLEND);
    // Darkens what is below by the disc's alpha.
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the discs slightly towards the camera so that they win the depth test against the
    // ground they lie on.
    glPolygonOffset(-1.f, -1.f);
    glBindVertexArray(shadowVao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list_.blobShadows.size()));
    ++work_.drawCalls;
    work_.triangles += 2 * list_.blobShadows.size();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Uploads eight floats per billboard, matching the 32-byte stride from Init, and draws them all in
// one instanced call.
void GlRenderer::DrawParticles() {
    if (list_.billboards.empty()) return;
    scratch_.clear();
    for (const auto& b : list_.billboards)
        scratch_.insert(scratch_.end(),
                        {b.position.x, b.position.y, b.position.z, b.size, b.color.r, b.color.g, b.color.b, b.color.a});
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_STREAM_DRAW);
    billboard_.Use();
    billboard_.Set("uViewProjection", list_.view.viewProjection);
    // The camera's axes in world space are the rows of the view rotation.
    const glm::mat4& v = list_.view.view;
    // GLM indexes column first, so v[0][0], v[1][0] and v[2][0] together are the first row.
    billboard_.Set("uCameraRight", Vector3(v[0][0], v[1][0], v[2][0]));
    billboard_.Set("uCameraUp", Vector3(v[0][1], v[1][1], v[2][1]));
    billboard_.Set("uIntensity", settings.particleIntensity);
    glEnable(GL_BLEND);
    // Additive: order does not matter and overlaps glow.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(billboardVao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list_.billboards.size()));
    ++work_.drawCalls;
    work_.triangles += 2 * list_.billboards.size();
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Draws one triangle with no vertex data; the vertex shader must make its corners itself. Core
// profiles refuse to draw with no vertex array bound, so an empty one is used. The caller sets
// program, target, viewport and textures.
void GlRenderer::FullscreenPass() {
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++work_.drawCalls;
    ++work_.triangles;
}

void GlRenderer::PostProcess(int width, int height, bool haveTargets) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (!haveTargets) return;  // drawn straight into the window already
    // Must come before the reads below, which take the scene from the resolved target.
    targets_.Resolve();

    const auto& chain = targets_.bloom();
    const bool bloom = list_.bloomIntensity > 0.f && !chain.empty();
    // With three levels the path is scene to 0, 0 to 1, 1 to 2, then 2 added into 1 and 1 into 0.
    // The sum ends in level 0, the only one Composite reads.
    if (bloom) {
        const ColorTarget& src = targets_.resolved();
        glBindFramebuffer(GL_FRAMEBUFFER, chain[0].fbo);
        glViewport(0, 0, chain[0].width, chain[0].height);
        prefilter_.Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, src.texture);
        prefilter_.Set("uSource", 0);
        prefilter_.Set("uTexel", Engine::Vector2(1.f / float(src.width), 1.f / float(src.height)));
        prefilter_.Set("uThreshold", list_.bloomThreshold);
        prefilter_.Set("uKnee", std::max(0.001f, settings.bloomKnee));
        FullscreenPass();

        down_.Use();
        down_.Set("uSource", 0);
        // Blending is still off, so each level overwrites what the last frame left there. Each
        // pass reads one level and writes another, never the same texture.
        for (size_t i = 1; i < chain.size(); ++i) {
            glBindFramebuffer(GL_FRAMEBUFFER, chain[i].fbo);
            glViewport(0, 0, chain[i].width, chain[i].height);
            glBindTexture(GL_TEXTURE_2D, chain[i - 1].texture);
            down_.Set("uTexel", Engine::Vector2(1.f / float(chain[i - 1].width), 1.f / float(chain[i - 1].height)));
            FullscreenPass();
        }
        // Back up the chain, each level adding its blur to the larger one.
        up_.Use();
        up_.Set("uSource", 0);
        up_.Set("uWeight", 1.f);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        // Starts at the smallest level so that each one already holds the sum of those below it
        // before it is added upwards. A chain of one level skips the loop.
        for (size_t i = chain.size() - 1; i > 0; --i) {
            glBindFramebuffer(GL_FRAMEBUFFER, chain[i - 1].fbo);
            glViewport(0, 0, chain[i - 1].width, chain[i - 1].height);
            glBindTexture(GL_TEXTURE_2D, chain[i].texture);
            up_.Set("uTexel", Engine::Vector2(1.f / float(chain[i].width), 1.f / float(chain[i].height)));
            FullscreenPass();
        }
        glDisable(GL_BLEND);
    }

    // Kept in the renderer because a frame that repeats the picture calls Composite without coming
    // through here.
    composite_.bloom = bloom;
    // The upward passes add all the levels together, so dividing by their number keeps the
    // brightness steady when the level count changes: 1.2 over 4 levels gives 0.3.
    composite_.bloomIntensity = list_.bloomIntensity / float(chain.size() > 0 ? chain.size() : 1);
    composite_.exposure = list_.view.valid ? list_.exposure : 1.f;
    Composite(width, height);
}

// Called at the end of a full draw, and alone when the picture is unchanged. It sets the state and
// uniforms it needs itself, as the interface may have drawn in between.
void GlRenderer::Composite(int width, int height) {
    // Straight into the window at its size, stretching a smaller scene with
    // the filtered read: one full-window pass instead of a composite at the
    // scene's size followed by a filtered copy to the window.
    const auto& chain = targets_.bloom();
    const bool bloom = composite_.bloom && !chain.empty();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    composite_.program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targets_.resolved().texture);
    composite_.program.Set("uScene", 0);
    glActiveTexture(GL_TEXTURE1);
    // Without bloom the scene texture takes this unit, so the second sampler still has a valid
    // texture while uHaveBloom is 0.
    glBindTexture(GL_TEXTURE_2D, bloom ? chain[0].texture : targets_.resolved().texture);
    composite_.program.Set("uBloom", 1);
    composite_.program.Set("uHaveBloom", bloom ? 1 : 0);
    composite_.program.Set("uBloomIntensity", composite_.bloomIntensity);
    composite_.program.Set("uExposure", composite_.exposure);
    FullscreenPass();
    // A frame that shows the same scene again only runs this pass.
    pictureKept_ = true;
    // Unit 0 is left active because some later code, such as EnsureShadowMap, binds textures
    // without choosing a unit.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

}  // namespace Platform
