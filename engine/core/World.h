#pragma once
// The world: every live game object, the scenes, the frame loop, time,
// routines, physics and tweens. One world runs the game; tests make their own.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"

namespace Engine {

class PhysicsWorld;
class TweenManager;

struct TimeState {
    double time = 0.0;           // scaled game clock
    double unscaledTime = 0.0;   // real clock
    double fixedTime = 0.0;      // game clock at the current physics step
    float deltaTime = 0.f;       // scaled delta of this frame
    float unscaledDeltaTime = 0.f;
    float timeScale = 1.f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
    uint64_t frameCount = 0;
    // Frames a second the window should keep to for this scene; 0 for its
    // full rate. Quiet screens (menus) ask for less; reset by every scene load.
    float targetFrameRate = 0.f;
    uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

using SceneBuilder = std::function<void(World&)>;
using TemplateFactory = std::function<void(GameObject&)>;

// Scene builders and object templates, registered by name by the content.
class Registry {
public:
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static const SceneBuilder* FindScene(std::string_view name);
    static void RegisterTemplate(const std::string& name, TemplateFactory factory);
    static const TemplateFactory* FindTemplate(std::string_view name);
    static std::vector<std::string> SceneNames();
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that runs now; static look-ups (time, find) go through it.
    static World* Current();

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    PhysicsWorld& physics() { return *physics_; }
    TweenManager& tweens() { return *tweens_; }

    // --- objects
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // A copy of a registered template named "<template>(Clone)", or null with a
    // warning when no such template exists.
    GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
    // Deferred to the end of the frame.
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    void DontDestroyOnLoad(GameObject& go);

    // A name finds the first active object of that name; a path with "/"
    // starts at a root object.
    GameObject* Find(std::string_view nameOrPath) const;
    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& AllObjects() const { return objects_; }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& go : objects_)
            if (!go->destroyPending_ && (includeInactive || go->activeInHierarchy()))
                if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& go : objects_)
            if (!go->destroyPending_ && (includeInactive || go->activeInHierarchy()))
                for (T* t : go->GetComponents<T>()) out.push_back(t);
        return out;
    }

    // --- scenes
    // Asked for during a frame, performed at its end.
    void LoadScene(std::string name);
    // Builds a scene now; used to start the first scene.
    bool LoadSceneImmediate(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    bool sceneLoadPending() const { return pendingScene_.has_value(); }
    Event<const std::string&> sceneLoaded;

    // --- the frame
    void RunFrame(float realDelta);
    // Step 4 of the frame: devices take their events.
    Event<> inputPhase;
    // Step 7: the platform draws.
    std::function<void()> drawHook;

    // While a batch is open, new components wait for Awake and OnEnable until
    // it closes, so builders can set their fields first.
    class BuildBatch {
    public:
        explicit BuildBatch(World& w);
        ~BuildBatch();
        BuildBatch(const BuildBatch&) = delete;
        BuildBatch& operator=(const BuildBatch&) = delete;

    private:
        World& world_;
    };

    size_t liveComponentCount() const { return components_.size() + added_.size(); }

private:
    friend class GameObject;
    friend class Component;

    static bool RunsBefore(const Component* a, const Component* b);
    void RegisterComponent(Component& c);
    void ComponentActivated(Component& c);
    void ComponentDeactivated(Component& c, bool objectDeactivated);
    void PhysicsTransformChanged(GameObject& go);
    void EndBatch();

    void MergeAdded();
    enum class Phase { FixedUpdate, Update, LateUpdate };
    const std::vector<Component*>& PhaseList(Phase phase);
    void RunPendingStarts();
    void RunFixedSteps();
    void ProcessDestroyQueue();
    void PerformSceneLoad();
    void DestroyNow(GameObject& go);
    void TearDown(GameObject& go, bool callDisable);
    void ReleaseComponent(Component& c, bool callDisable);
    void EraseDeadObjects();

    TimeState time_;
    double fixedAccumulator_ = 0.0;
    RoutineScheduler routines_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenManager> tweens_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // sorted by (order, seq); destroyed ones stay until the frame ends
    std::vector<Component*> added_;
    std::vector<Component*> merged_;  // scratch for MergeAdded
    // The components that override FixedUpdate, Update and LateUpdate, in
    // the order of components_: made again only after components_ changes,
    // so a frame does not walk the whole board's components three times.
    std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
    bool phaseListsStale_ = true;
    std::vector<Component*> pendingStart_;
    // Scratch for RunPendingStarts: components of inactive objects wait there
    // for many frames, so sorting them out must not allocate every frame.
    std::vector<Component*> startReady_;
    std::vector<Component*> startWaiting_;
    // Set whenever a component may have become ready to start (registered,
    // enabled, woken or its object activated); until then the waiting ones
    // need no look.
    bool startsMayBeReady_ = true;
    std::vector<Component*> batch_;
    int batchDepth_ = 0;
    uint64_t nextSeq_ = 1;

    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    bool haveDeadObjects_ = false;

    std::string activeScene_;
    std::optional<std::string> pendingScene_;
};

// Static access to the current world's clock, as gameplay code expects.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
double time();
double unscaledTime();
float timeScale();
void SetTimeScale(float scale);
uint64_t frameCount();
}  // namespace Time

}  // namespace Engine
