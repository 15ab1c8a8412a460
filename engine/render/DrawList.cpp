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
    GatherRenderers(world, view, out);
    GatherLights(world, view, out);
    AssignLights(out);
    BatchOpaque(out);
    SortTransparent(out);
    GatherParticles(world, out);
    GatherBlobShadows(world, out);
    TakeRenderSettings(out);
    // After the lights: the shadow box looks along the chosen sun.
    if (RenderSettings::shadows) FitShadows(out);
}

// Where a renderer stands this frame. Most of a board stands still, so the
// matrix and box are kept until the transform or the mesh changes.
const Aabb& DrawListBuilder::PlaceRenderer(MeshRenderer& r) {
    MeshRenderer::Placement& place = r.placement();
    Transform& t = r.gameObject().transform();
    const uint64_t stamp = t.changeStamp();
    if (stamp == 0 || place.stamp != stamp || place.meshUid != r.mesh->uid.value ||
        place.meshVersion != r.mesh->version) {
        place.stamp = stamp;
        place.meshUid = r.mesh->uid.value;
        place.meshVersion = r.mesh->version;
        place.model = t.localToWorld();
        place.normal = glm::transpose(glm::inverse(glm::mat3(place.model)));
        place.worldBounds = LocalBounds(*r.mesh).Transformed(place.model);
    }
    return place.worldBounds;
}

// The renderers of this world in view, split into opaque and transparent.
void DrawListBuilder::GatherRenderers(World& world, const ViewData& view, DrawList& out) {
    const Frustum frustum = Frustum::FromViewProjection(view.viewProjection);
    // Mesh ids are unique, so an entry of a mesh that went away never
    // matches a new one; clearing only bounds memory.
    if (bounds_.size() > 4096) bounds_.clear();
    const Material* lastMaterial = nullptr;
    bool lastTransparent = false;
    for (MeshRenderer* r : MeshRenderer::Enabled()) {
        if (&r->gameObject().world() != &world || !r->mesh || r->mesh->indices.empty()) continue;
        const Material* mat = r->sharedMaterial();
        if (!mat) continue;  // a renderer without a material draws nothing
        const Aabb& wb = PlaceRenderer(*r);
        if (!frustum.Intersects(wb)) {
            ++out.culled;
            continue;
        }
        DrawItem item;
        item.mesh = r->mesh.get();
        item.material = mat;
        item.renderer = r;
        item.model = r->placement().model;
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
}

// The strongest sun and the point lights nearest the eye.
void DrawListBuilder::GatherLights(World& world, const ViewData& view, DrawList& out) {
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
}

// Each item keeps the point lights that reach its box. A light fades to
// nothing at its range, so the others would add exactly zero: most of a
// board lies beyond every candle and skips the light loop altogether.
void DrawListBuilder::AssignLights(DrawList& out) {
    if (out.pointLights.empty()) return;
    auto assign = [&](DrawItem& item) {
        uint32_t mask = 0;
        for (size_t i = 0; i < out.pointLights.size(); ++i) {
            const PointLightData& l = out.pointLights[i];
            const Vector3 nearest = glm::clamp(l.position, item.boundsMin, item.boundsMax);
            const Vector3 d = nearest - l.position;
            if (glm::dot(d, d) < l.range * l.range) mask |= 1u << i;
        }
        item.lightMask = mask;
    };
    for (DrawItem& item : out.opaque) assign(item);
    for (DrawItem& item : out.transparent) assign(item);
}

// Opaque items grouped by material, mesh and lights, each group one
// instanced draw. Groups come nearest first and so do the items inside each,
// so nearer surfaces fill the depth buffer before the ones they hide are
// shaded. A board has a handful of looks, so a counting sort over the groups
// beats a comparison sort of all items.
void DrawListBuilder::BatchOpaque(DrawList& out) {
    groupOf_.clear();
    groups_.clear();
    groupIndex_.clear();
    uint32_t lastGroup = UINT32_MAX;
    for (const DrawItem& item : out.opaque) {
        const GroupKey key{item.material, item.mesh, item.lightMask};
        // Neighbours on a board share their look: try the last group first.
        uint32_t g = lastGroup;
        if (g >= groups_.size() || !(groups_[g].key == key)) {
            auto [it, added] = groupIndex_.try_emplace(key, static_cast<uint32_t>(groups_.size()));
            g = it->second;
            if (added) groups_.push_back({key, 0, item.viewDepth});
            lastGroup = g;
        }
        groupOf_.push_back(g);
        Group& group = groups_[g];
        ++group.size;
        group.nearest = std::min(group.nearest, item.viewDepth);
    }
    groupOrder_.resize(groups_.size());
    for (uint32_t g = 0; g < groups_.size(); ++g) groupOrder_[g] = g;
    std::stable_sort(groupOrder_.begin(), groupOrder_.end(),
                     [&](uint32_t a, uint32_t b) { return groups_[a].nearest < groups_[b].nearest; });
    groupStart_.resize(groups_.size());
    uint32_t running = 0;
    for (uint32_t g : groupOrder_) {
        groupStart_[g] = running;
        running += groups_[g].size;
    }
    sorted_.resize(out.opaque.size());
    {
        std::vector<uint32_t>& next = groupStart_;  // start offsets become fill positions
        for (size_t i = 0; i < out.opaque.size(); ++i) sorted_[next[groupOf_[i]]++] = out.opaque[i];
    }
    out.opaque.swap(sorted_);
    uint32_t first = 0;
    for (uint32_t g : groupOrder_) {
        const uint32_t n = groups_[g].size;
        std::stable_sort(out.opaque.begin() + first, out.opaque.begin() + first + n,
                         [](const DrawItem& a, const DrawItem& b) { return a.viewDepth < b.viewDepth; });
        out.opaqueBatches.push_back({first, n, groups_[g].key.lightMask});
        first += n;
    }
}

// Far to near, stable so equal depths keep enabling order.
void DrawListBuilder::SortTransparent(DrawList& out) {
    std::stable_sort(out.transparent.begin(), out.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
}

void DrawListBuilder::GatherParticles(World& world, DrawList& out) {
    for (ParticleEmitter* e : ParticleEmitter::Enabled()) {
        if (&e->gameObject().world() != &world) continue;
        for (const ParticleEmitter::Particle& p : e->particles()) {
            Color c = e->ColorOf(p);
            float size = e->SizeOf(p);
            if (c.a <= 0.f || size <= 0.f) continue;
            out.billboards.push_back({p.position, size, c});
        }
    }
}

void DrawListBuilder::GatherBlobShadows(World& world, DrawList& out) {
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
}

void DrawListBuilder::TakeRenderSettings(DrawList& out) {
    out.sky = RenderSettings::skybox.get();
    out.ambientSky = Vector3(RenderSettings::ambientSkyColor);
    out.ambientGround = Vector3(RenderSettings::ambientGroundColor);
    out.bloomIntensity = std::max(0.f, RenderSettings::bloomIntensity);
    out.bloomThreshold = std::max(0.f, RenderSettings::bloomThreshold);
    out.exposure = std::max(0.f, RenderSettings::exposure);
}

namespace {
uint64_t Triangles(const Mesh& mesh) { return mesh.indices.size() / 3; }
}  // namespace

DrawWork DrawList::OpaqueWork() const {
    DrawWork w;
    for (const DrawBatch& b : opaqueBatches) {
        ++w.drawCalls;
        w.triangles += Triangles(*opaque[b.first].mesh) * b.count;
    }
    return w;
}

DrawWork DrawList::TransparentWork() const {
    DrawWork w;
    for (const DrawItem& item : transparent) {
        ++w.drawCalls;
        w.triangles += Triangles(*item.mesh);
    }
    return w;
}

}  // namespace Engine
