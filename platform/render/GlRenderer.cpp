#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "platform/render/Shaders.h"

namespace Platform {

bool GlRenderer::Init(std::string& error) {
    return lit_.Build(Shaders::kLitVertex, Shaders::kLitFragment, error);
}

void GlRenderer::Render(Engine::World& world, int width, int height) {
    if (width <= 0 || height <= 0) return;
    builder_.Build(world, float(width) / float(height), list_);

    glViewport(0, 0, width, height);
    const Engine::Color bg = list_.view.valid ? list_.view.background : Engine::Color(0.f, 0.f, 0.f, 1.f);
    glClearColor(bg.r, bg.g, bg.b, 1.f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!list_.view.valid) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // Meshes wind their front faces clockwise as seen from outside.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    lit_.Use();
    lit_.Set("uViewProjection", list_.view.viewProjection);
    lit_.Set("uLightDirection", list_.lightDirection);
    lit_.Set("uLightColor", list_.lightColor);
    lit_.Set("uSkyAmbient", Engine::Vector3(bg) * 0.6f + Engine::Vector3(0.18f, 0.18f, 0.22f));
    lit_.Set("uGroundAmbient", Engine::Vector3(0.10f, 0.08f, 0.08f));

    glDisable(GL_BLEND);
    DrawItems(list_.opaque);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(list_.transparent);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderer::DrawItems(const std::vector<Engine::DrawItem>& items) {
    const Engine::Material* boundMaterial = nullptr;
    const Engine::Mesh* boundMesh = nullptr;
    GLsizei indexCount = 0;
    for (const Engine::DrawItem& item : items) {
        if (item.material != boundMaterial) {
            boundMaterial = item.material;
            lit_.Set("uColor", item.material->GetColor("_Color"));
            Engine::Color e = item.material->HasColor("_EmissionColor") ? item.material->GetColor("_EmissionColor")
                                                                         : Engine::Color(0.f);
            lit_.Set("uEmission", Engine::Vector3(e));
        }
        if (item.mesh != boundMesh) {
            boundMesh = item.mesh;
            const GpuMesh& g = meshes_.Get(*item.mesh);
            glBindVertexArray(g.vao);
            indexCount = g.indexCount;
        }
        lit_.Set("uModel", item.model);
        lit_.Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(item.model))));
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

}  // namespace Platform
