#pragma once
// What one frame draws, prepared without any graphics API: the camera's
// matrices, the visible renderers split into opaque (grouped so the drawer
// switches mesh and material as rarely as possible) and transparent (sorted
// far to near so blending composes), and the lights. The platform turns this
// into draw calls; benchmarks and tests build it headless.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace Engine {

class World;
class Camera;
struct Mesh;
class Material;
class MeshRenderer;

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const MeshRenderer* renderer = nullptr;
    glm::mat4 model{1.f};
    Vector3 boundsMin{0.f}, boundsMax{0.f};  // world box
    float viewDepth = 0.f;  // distance along the camera's view direction
    // The point lights (bits over DrawList::pointLights) whose reach touches
    // the box: the shader adds only these.
    uint32_t lightMask = 0;
};

// A run of opaque items that share mesh, material and lights: one instanced
// draw. Runs come nearest first and so do the items inside a run, so the
// depth test spares the pixels hidden behind them.
struct DrawBatch {
    uint32_t first = 0;
    uint32_t count = 0;
    uint32_t lightMask = 0;
};

// What a pass asks of the GPU: draw calls and triangles.
struct DrawWork {
    uint32_t drawCalls = 0;
    uint64_t triangles = 0;
    DrawWork& operator+=(const DrawWork& o) {
        drawCalls += o.drawCalls;
        triangles += o.triangles;
        return *this;
    }
};

// One particle as the drawer sees it: a camera-facing square.
struct BillboardData {
    Vector3 position{0.f};
    float size = 0.f;
    Color color{1.f};
};

// A soft disc on the ground.
struct BlobShadowData {
    Vector3 position{0.f};
    float radius = 0.f;
    float alpha = 0.f;
};

struct PointLightData {
    Vector3 position{0.f};
    Vector3 color{1.f};  // colour times intensity
    float range = 10.f;
};

struct ViewData {
    glm::mat4 view{1.f};
    glm::mat4 projection{1.f};
    glm::mat4 viewProjection{1.f};
    Vector3 position{0.f};
    Vector3 forward{0.f, 0.f, 1.f};
    Color background{0.f, 0.f, 0.f, 1.f};
    bool valid = false;  // false when the world has no enabled camera
};

struct DrawList {
    ViewData view;
    std::vector<DrawItem> opaque;
    std::vector<DrawBatch> opaqueBatches;
    // Runs of opaque items whose renderers cast shadows, for the shadow map.
    std::vector<DrawBatch> shadowCasterBatches;
    // World to the directional light's clip space, fitted around the
    // shadow casters in view; valid only when `hasShadows` is.
    glm::mat4 shadowViewProjection{1.f};
    bool hasShadows = false;
    std::vector<DrawItem> transparent;
    std::vector<BillboardData> billboards;
    std::vector<BlobShadowData> blobShadows;
    // The sky to draw; null for a gradient from the background colour.
    const Material* sky = nullptr;
    Vector3 ambientSky{0.f};
    Vector3 ambientGround{0.f};
    float bloomIntensity = 0.f;
    float bloomThreshold = 1.f;
    float exposure = 1.f;
    // The strongest enabled directional light; zero colour when there is none.
    Vector3 lightDirection{0.f, -1.f, 0.f};  // the way the light travels
    Vector3 lightColor{0.f};
    std::vector<PointLightData> pointLights;
    uint32_t culled = 0;

    void Clear();
    // The opaque pass's and the transparent pass's work.
    DrawWork OpaqueWork() const;
    DrawWork TransparentWork() const;
};

// Whether a material blends: an alpha below one in "_Color", or a shader
// name that asks for it.
bool IsTransparent(const Material& m);

class DrawListBuilder {
public:
    // At most this many point lights reach the shaders; the nearest win.
    static constexpr size_t kMaxPointLights = 8;

    // Fills `out` for the world's live camera at the given width / height.
    void Build(World& world, float aspect, DrawList& out);
    // The same from an explicit view.
    void Build(World& world, const ViewData& view, DrawList& out);

    // The camera this world draws through: the one marked main, or the
    // first enabled one.
    static Camera* MainCamera(World& world);
    static ViewData MakeView(const Camera& camera, float aspect);

private:
    // The phases of one frame's preparation, in the order they run.
    void GatherRenderers(World& world, const ViewData& view, DrawList& out);
    void GatherLights(World& world, const ViewData& view, DrawList& out);
    static void AssignLights(DrawList& out);
    void BatchOpaque(DrawList& out);
    static void SortTransparent(DrawList& out);
    static void GatherParticles(World& world, DrawList& out);
    static void GatherBlobShadows(World& world, DrawList& out);
    static void TakeRenderSettings(DrawList& out);
    void FitShadows(DrawList& out);

    const Aabb& LocalBounds(const Mesh& mesh);
    const Aabb& PlaceRenderer(MeshRenderer& r);

    struct CachedBounds {
        uint64_t version = 0;
        uint64_t uid = 0;
        Aabb bounds;
    };
    std::unordered_map<const Mesh*, CachedBounds> bounds_;
    struct GroupKey {
        const Material* material;
        const Mesh* mesh;
        uint32_t lightMask;
        bool operator==(const GroupKey&) const = default;
    };
    struct GroupHash {
        size_t operator()(const GroupKey& k) const {
            return (std::hash<const void*>()(k.material) * 31u ^ std::hash<const void*>()(k.mesh)) * 31u ^ k.lightMask;
        }
    };
    struct Group {
        GroupKey key;
        uint32_t size = 0;
        float nearest = 0.f;  // the smallest view depth of its items
    };
    std::unordered_map<GroupKey, uint32_t, GroupHash> groupIndex_;
    std::vector<Group> groups_;
    std::vector<uint32_t> groupOrder_;
    std::vector<uint32_t> groupStart_;
    std::vector<uint32_t> groupOf_;
    std::vector<DrawItem> sorted_;
};

}  // namespace Engine
