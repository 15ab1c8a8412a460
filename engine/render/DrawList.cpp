#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace Engine {

void DrawList::Clear() {
    view = ViewData{};
    opaque.clear();
    opaqueBatches.clear();
    shadowCasterBatches.clear();
    shadowViewProjection = glm::mat4(1.f);
    hasShadows = false;
    transparent.clear();
    billboards.clear();
    blobShadows.clear();
    sky = nullptr;
    lightDirection = Vector3(0.f, -1.f, 0.f);
    lightColor = Vector3(0.f);
    pointLights.clear();
    culled = 0;
}

bool IsTransparent(const Material& m) {
    const std::string& s = m.shader();
    if (s.find("Transparent") != std::string::npos || s.find("Additive") != std::string::npos) return true;
    return m.HasColor("_Color") && m.GetColor("_Color").a < 0.999f;
}

void DrawListBuilder::FitShadows(DrawList& out) {
    if (glm::dot(out.lightColor, out.lightColor) <= 0.f) return;
    Aabb casters;
    for (const DrawBatch& b : out.opaqueBatches) {
        // A dissolving surface ("_Open") has holes the shadow pass cannot cut: it casts none.
        // A batch shares one material, so its items ask once.
        if (out.opaque[b.first].material->GetFloat("_Open", 0.f) > 0.f) continue;
        uint32_t runStart = b.first;
        for (uint32_t i = b.first; i <= b.first + b.count; ++i) {
            const bool casts = i < b.first + b.count && out.opaque[i].renderer->castShadows;
            if (casts) {
                casters.Encapsulate(out.opaque[i].boundsMin);
                casters.Encapsulate(out.opaque[i].boundsMax);
                continue;
            }
            if (i > runStart) out.shadowCasterBatches.push_back({runStart, i - runStart});
            runStart = i + 1;
        }
    }
    if (casters.empty) return;
    // An orthographic box around the casters, seen from the light.
    const Vector3 dir = glm::normalize(out.lightDirection);
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0.f, 0.f, 1.f) : Vector3(0.f, 1.f, 0.f);
    const Vector3 centre = casters.center();
    const float radius = glm::length(casters.extents()) + 1.f;
    const glm::mat4 view = glm::lookAtLH(centre - dir * radius, centre, up);
    Aabb ls;
    for (int i = 0; i < 8; ++i) {
        Vector3 c((i & 1) ? casters.max.x : casters.min.x, (i & 2) ? casters.max.y : casters.min.y,
                  (i & 4) ? casters.max.z : casters.min.z);
        ls.Encapsulate(Vector3(view * Vector4(c, 1.f)));
    }
    const float margin = 0.25f;
    const glm::mat4 proj = glm::orthoLH_NO(ls.min.x - margin, ls.max.x + margin, ls.min.y - margin, ls.max.y + margin,
                                           ls.min.z - margin, ls.max.z + margin);
    out.shadowViewProjection = proj * view;
    out.hasShadows = true;
}

Camera* DrawListBuilder::MainCamera(World& world) {
    Camera* first = nullptr;
    for (Camera* c : Camera::Enabled()) {
        if (&c->gameObject().world() != &world) continue;
        if (c->isMain) return c;
        if (!first) first = c;
    }
    return first;
}

ViewData DrawListBuilder::MakeView(const Camera& camera, float aspect) {
    ViewData v;
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix(aspect);
    v.viewProjection = v.projection * v.view;
    const CameraPose pose = camera.viewPose();
    v.position = pose.position;
    v.forward = pose.rotation * Vector3(0.f, 0.f, 1.f);
    v.background = camera.backgroundColor;
    v.valid = true;
    return v;
}

const Aabb& DrawListBuilder::LocalBounds(const Mesh& mesh) {
    CachedBounds& c = bounds_[&mesh];
    if (c.version != mesh.version || c.uid != mesh.uid.value || c.bounds.empty) {
        c.bounds = Aabb::Of(mesh);
        c.version = mesh.version;
        c.uid = mesh.uid.value;
    }
    return c.bounds;
}

void DrawListBuilder::Build(World& world, float aspect, DrawList& out) {
    Camera* cam = MainCamera(world);
    if (!cam) {
        out.Clear();
        return;
    }
    Build(world, MakeView(*cam, aspect), out);
}

void DrawListBuilder::Build(World& world, const ViewData& view, DrawList& out) {
    out.Clear();
    out.view = view;
    if (!view.valid) return;

    const Frustum frustum = Frustum::FromViewProjection(view.viewProjection);
    // Mesh ids are unique, so an entry of a mesh that went away never
    // matches a new one; clearing only bounds memory.
    if (bounds_.size() > 4096) bounds_.clear();
    const Material* lastMaterial = nullptr;
    bool lastTransparent = false;
    for (MeshRenderer* r : MeshRenderer::Enabled()) {
        GameObject& go = r->gameObject();
        if (&go.world() != &world || !r->mesh || r->mesh->indices.empty()) continue;
        const Material* mat = r->sharedMaterial();
        if (!mat) continue;  // a renderer without a material draws nothing
        DrawItem item;
        item.mesh = r->mesh.get();
        item.material = mat;
        item.renderer = r;
        MeshRenderer::Placement& place = r->placement();
        const uint64_t stamp = go.transform().changeStamp();
        if (stamp == 0 || place.stamp != stamp || place.meshUid != r->mesh->uid.value ||
            place.meshVersion != r->mesh->version) {
            place.stamp = stamp;
            place.meshUid = r->mesh->uid.value;
            place.meshVersion = r->mesh->version;
            place.model = go.transform().localToWorld();
            place.normal = glm::transpose(glm::inverse(glm::mat3(place.model)));
            place.worldBounds = LocalBounds(*r->mesh).Transformed(place.model);
        }
        item.model = place.model;
        const Aabb& wb = place.worldBounds;
        if (!frustum.Intersects(wb)) {
            ++out.culled;
            continue;
        }
        item.boundsMin = wb.min;
        item.boundsMax = wb.max;
        item.viewDepth = glm::dot(wb.center() - view.position, view.forward);
        // Neighbours share materials: decide once per run of the same one.
        if (mat != lastMaterial) {
            lastMaterial = mat;
            lastTransparent = IsTransparent(*mat);
        }
        (lastTransparent ? out.transparent : out.opaque).push_back(item);
    }

    // Opaque: grouped by material and mesh so each group is one instanced
    // draw. A board has a handful of looks, so a counting sort over the
    // groups (which keeps enabling order inside each) beats a comparison sort.
    groupOf_.clear();
    groupKeys_.clear();
    groupSizes_.clear();
    groupIndex_.clear();
    uint32_t lastGroup = UINT32_MAX;
    for (const DrawItem& item : out.opaque) {
        // Neighbours on a board share their look: try the last group first.
        uint32_t g = lastGroup;
        if (g >= groupKeys_.size() || groupKeys_[g].first != item.material || groupKeys_[g].second != item.mesh) {
            auto [it, added] = groupIndex_.try_emplace(GroupKey{item.material, item.mesh},
                                                       static_cast<uint32_t>(groupKeys_.size()));
            g = it->second;
            if (added) {
                groupKeys_.emplace_back(item.material, item.mesh);
                groupSizes_.push_back(0);
            }
            lastGroup = g;
        }
        groupOf_.push_back(g);
        ++groupSizes_[g];
    }
    std::vector<uint32_t>& start = groupSizes_;  // sizes become start offsets
    uint32_t running = 0;
    for (uint32_t& n : start) {
        uint32_t c = n;
        n = running;
        running += c;
    }
    sorted_.resize(out.opaque.size());
    for (size_t i = 0; i < out.opaque.size(); ++i) sorted_[start[groupOf_[i]]++] = out.opaque[i];
    out.opaque.swap(sorted_);
    // Transparent: far to near, stable so equal depths keep enabling order.
    std::stable_sort(out.transparent.begin(), out.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
    for (uint32_t i = 0; i < out.opaque.size();) {
        uint32_t j = i + 1;
        while (j < out.opaque.size() && out.opaque[j].material == out.opaque[i].material &&
               out.opaque[j].mesh == out.opaque[i].mesh)
            ++j;
        out.opaqueBatches.push_back({i, j - i});
        i = j;
    }

    for (ParticleEmitter* e : ParticleEmitter::Enabled()) {
        if (&e->gameObject().world() != &world) continue;
        for (const ParticleEmitter::Particle& p : e->particles()) {
            Color c = e->ColorOf(p);
            float size = e->SizeOf(p);
            if (c.a <= 0.f || size <= 0.f) continue;
            out.billboards.push_back({p.position, size, c});
        }
    }

    for (BlobShadow* b : BlobShadow::Enabled()) {
        if (&b->gameObject().world() != &world) continue;
        Vector3 p = b->transform().position();
        float height = p.y - b->groundHeight;
        float fade = b->fadeHeight > 0.f ? 1.f - height / b->fadeHeight : 1.f;
        if (height < -0.5f || fade <= 0.f) continue;
        float alpha = b->opacity * Clamp01(fade);
        // A higher object throws a wider, fainter shadow.
        float radius = b->radius * (1.f + 0.35f * std::max(0.f, height));
        out.blobShadows.push_back({Vector3(p.x, b->groundHeight + 0.004f, p.z), radius, alpha});
    }

    out.sky = RenderSettings::skybox.get();
    out.ambientSky = Vector3(RenderSettings::ambientSkyColor);
    out.ambientGround = Vector3(RenderSettings::ambientGroundColor);
    out.bloomIntensity = std::max(0.f, RenderSettings::bloomIntensity);
    out.bloomThreshold = std::max(0.f, RenderSettings::bloomThreshold);
    out.exposure = std::max(0.f, RenderSettings::exposure);

    float strongest = -1.f;
    for (Light* l : Light::Enabled()) {
        if (&l->gameObject().world() != &world) continue;
        Vector3 c = Vector3(l->color) * l->intensity;
        if (l->type == LightType::Directional) {
            float power = c.r + c.g + c.b;
            if (power > strongest) {
                strongest = power;
                out.lightColor = c;
                out.lightDirection = l->transform().forward();
            }
        } else {
            out.pointLights.push_back({l->transform().position(), c, l->range});
        }
    }
    if (out.pointLights.size() > kMaxPointLights) {
        const Vector3 eye = view.position;
        std::partial_sort(out.pointLights.begin(), out.pointLights.begin() + kMaxPointLights, out.pointLights.end(),
                          [&](const PointLightData& a, const PointLightData& b) {
                              return glm::dot(a.position - eye, a.position - eye) <
                                     glm::dot(b.position - eye, b.position - eye);
                          });
        out.pointLights.resize(kMaxPointLights);
    }
    // After the lights: the shadow box looks along the chosen sun.
    if (RenderSettings::shadows) FitShadows(out);
}

}  // namespace Engine
