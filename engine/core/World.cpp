/*
 * Keeps the game objects and components of a game and drives them through a frame: start, fixed
 * steps, input, update, late update, draw, then destruction and scene loads. A new component
 * passes from added_ into the sorted components_, from which the lists for the update phases are
 * built, while pendingStart_ holds it until its Start has run. Destruction works in two stages: a
 * teardown runs the callbacks and sets flags, and EraseDeadObjects later empties the lists before
 * it frees the memory. The Time functions read the clock of the world that was made or run last.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"

namespace Engine {
namespace {

World* g_current = nullptr;

// A static inside a function is built on first use, so scenes can be registered from static
// initialisers of other files whatever their order. std::less<> allows a look-up by string_view
// without making a std::string.
std::map<std::string, SceneBuilder, std::less<>>& Scenes() {
    static std::map<std::string, SceneBuilder, std::less<>> scenes;
    return scenes;
}

std::map<std::string, TemplateFactory, std::less<>>& Templates() {
    static std::map<std::string, TemplateFactory, std::less<>> templates;
    return templates;
}

}  // namespace

// The type's order decides first and the sequence number breaks ties: (order 1, seq 9) runs before
// (order 2, seq 3), which runs before (order 2, seq 4). Sequence numbers are unique, so two
// different components never compare as equal.
bool World::RunsBefore(const Component* a, const Component* b) {
    return a->order_ != b->order_ ? a->order_ < b->order_ : a->seq_ < b->seq_;
}


// Registering a name a second time replaces the earlier builder.
void Registry::RegisterScene(const std::string& name, SceneBuilder builder) { Scenes()[name] = std::move(builder); }

// The pointer leads into the map itself. It stays valid while other names are added, because a
// std::map does not move its nodes.
const SceneBuilder* Registry::FindScene(std::string_view name) {
    auto it = Scenes().find(name);
    return it == Scenes().end() ? nullptr : &it->second;
}

void Registry::RegisterTemplate(const std::string& name, TemplateFactory factory) {
    Templates()[name] = std::move(factory);
}

const TemplateFactory* Registry::FindTemplate(std::string_view name) {
    auto it = Templates().find(name);
    return it == Templates().end() ? nullptr : &it->second;
}

// The names come out sorted, in the order of the map's keys.
std::vector<std::string> Registry::SceneNames() {
    std::vector<std::string> names;
    for (auto& [n, _] : Scenes()) names.push_back(n);
    return names;
}

World::World() : physics_(std::make_unique<PhysicsWorld>()), tweens_(std::make_unique<TweenManager>()) {
    g_current = this;
}

World::~World() {
    // Tear everything down while the world is still whole.
    for (auto& go : objects_)
        if (!go->transform().parent()) TearDown(*go, true);
    // The tweens go before the objects, so no tween is left when the objects' memory is freed.
    tweens_.reset();
    objects_.clear();
    // A world made later may have become the current one by now, and it must stay current when
    // this one goes.
    if (g_current == this) g_current = nullptr;
}

World* World::Current() { return g_current; }

// ---------------------------------------------------------------- objects

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    // Each object has its own heap allocation, so references to it stay valid when objects_ grows.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& go = *objects_.back();
    // With keepWorld false the object takes its place relative to the parent and does not hold on
    // to its world pose.
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

GameObject* World::Instantiate(std::string_view templateName, Transform* parent) {
    const TemplateFactory* factory = Registry::FindTemplate(templateName);
    if (!factory) {
        Log::Warning("No object template named \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    // The factory can add components and set their fields before Awake sees them. The batch closes
    // as this function returns, so the caller gets an object that is already awake, unless an
    // outer batch is still open.
    BuildBatch batch(*this);
    GameObject& go = CreateGameObject(std::string(templateName) + "(Clone)", parent);
    (*factory)(go);
    return &go;
}

// The flag is set at once, so look-ups skip the object and a second call does nothing, but the
// teardown waits for ProcessDestroyQueue.
void World::Destroy(GameObject* go) {
    if (!go || go->destroyPending_) return;
    go->destroyPending_ = true;
    destroyObjects_.emplace_back(go);
}

// The same component may be queued twice in a frame. ReleaseComponent checks destroyed_, so the
// second entry has no effect.
void World::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    destroyComponents_.emplace_back(c);
}

// The root is marked even when a child was passed in, since LoadSceneImmediate looks at this flag
// on root objects alone.
void World::DontDestroyOnLoad(GameObject& go) {
    Transform* root = go.transform().root();
    if (root != &go.transform()) Log::Warning("DontDestroyOnLoad only works for root objects");
    root->gameObject().survivesLoads_ = true;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (auto& go : objects_)
            if (!go->destroyPending_ && go->activeInHierarchy() && go->name() == nameOrPath) return go.get();
        return nullptr;
    }
    // "Canvas/Panel/Title" splits into the root "Canvas" and the rest "Panel/Title". If the rest
    // is missing or inactive under one root, the search goes on with the next root of the same
    // name.
    std::string_view rootName = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    for (auto& go : objects_) {
        if (go->destroyPending_ || go->transform().parent() || go->name() != rootName) continue;
        if (Transform* t = go->transform().Find(rest))
            if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& go : objects_)
        if (!go->transform().parent() && !go->destroyPending_) roots.push_back(go.get());
    return roots;
}

// ---------------------------------------------------------------- components

void World::RegisterComponent(Component& c) {
    c.seq_ = nextSeq_++;
    startsMayBeReady_ = true;
    added_.push_back(&c);
    pendingStart_.push_back(&c);
    if (batchDepth_ > 0) {
        batch_.push_back(&c);
        return;
    }
    if (c.gameObject().activeInHierarchy()) ComponentActivated(c);
}

void World::ComponentActivated(Component& c) {
    startsMayBeReady_ = true;
    // A component that is already awake is not held back by the batch and can get its OnEnable
    // right away.
    if (batchDepth_ > 0 && !c.awoken_) {
        // The batch wakes it when it closes.
        if (std::find(batch_.begin(), batch_.end(), &c) == batch_.end()) batch_.push_back(&c);
        return;
    }
    if (!c.gameObject().activeInHierarchy() || c.destroyed_) return;
    // Awake runs once in a component's life, even when the component itself is disabled; only
    // OnEnable depends on enabled_.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // The conditions are asked again because Awake may have disabled or destroyed the component or
    // deactivated its object. enabledCalled_ pairs the callbacks: no second OnEnable comes without
    // an OnDisable between them.
    if (c.enabled_ && !c.enabledCalled_ && c.gameObject().activeInHierarchy() && !c.destroyed_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
}

void World::ComponentDeactivated(Component& c, bool objectDeactivated) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    // Routines end with their object's activity, not with the component's flag.
    if (objectDeactivated) routines_.StopAllOf(&c);
}

World::BuildBatch::BuildBatch(World& w) : world_(w) { ++world_.batchDepth_; }

// Batches nest, and only the outermost one wakes components. An Instantiate inside a scene builder
// takes the depth from 2 to 1, so its components wait for the whole scene.
World::BuildBatch::~BuildBatch() {
    if (--world_.batchDepth_ == 0) world_.EndBatch();
}

void World::EndBatch() {
    // The list is moved out first because an Awake may open a batch of its own, which then fills
    // and closes a fresh batch_ without touching the one being walked.
    auto batch = std::move(batch_);
    batch_.clear();
    for (Component* c : batch)
        if (c->IsAlive() && !c->destroyed_) ComponentActivated(*c);
}

void World::PhysicsTransformChanged(GameObject& go) { physics_->TransformChanged(go); }

void World::MergeAdded() {
    if (added_.empty()) return;
    // One sorted merge: inserting a board's components one by one moved the
    // whole list for each of them.
    std::erase_if(added_, [](const Component* c) { return c->destroyed_; });
    // Added in sequence order already: sorting by the type's order alone,
    // stably, gives (order, seq).
    std::stable_sort(added_.begin(), added_.end(),
                     [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    merged_.clear();
    merged_.reserve(components_.size() + added_.size());
    std::merge(components_.begin(), components_.end(), added_.begin(), added_.end(), std::back_inserter(merged_),
               [](const Component* a, const Component* b) { return RunsBefore(a, b); });
    // Swapping keeps both buffers, so later merges can reuse their capacity.
    components_.swap(merged_);
    merged_.clear();
    added_.clear();
    phaseListsStale_ = true;
}

// The lists are members and are returned by reference. They are rebuilt here on the first request
// after a change, so MergeAdded has to run before a phase for new components to take part in it.
const std::vector<Component*>& World::PhaseList(Phase phase) {
    if (phaseListsStale_) {
        phaseListsStale_ = false;
        fixedUpdaters_.clear();
        updaters_.clear();
        lateUpdaters_.clear();
        for (Component* c : components_) {
            if (!c) continue;
            if (c->hooks_.fixedUpdate) fixedUpdaters_.push_back(c);
            if (c->hooks_.update) updaters_.push_back(c);
            if (c->hooks_.lateUpdate) lateUpdaters_.push_back(c);
        }
    }
    switch (phase) {
        case Phase::FixedUpdate: return fixedUpdaters_;
        case Phase::Update: return updaters_;
        case Phase::LateUpdate: break;
    }
    return lateUpdaters_;
}

namespace {
// Component::isActiveAndEnabled, inlined for the loops that ask it of every
// component every frame; started components only.
inline bool Runs(const Component* c) { return c->enabled() && !c->destroyed() && c->gameObject().activeInHierarchy(); }
}  // namespace

// ---------------------------------------------------------------- the frame

void World::RunPendingStarts() {
    // Objects made during a Start also start before any Update.
    bool progress = true;
    while (progress && !pendingStart_.empty() && startsMayBeReady_) {
        progress = false;
        // Cleared before the scan, so that whatever a Start below registers or activates sets it
        // again and earns another pass. If A's Start creates B, the second pass starts B within
        // the same frame.
        startsMayBeReady_ = false;
        startReady_.clear();
        startWaiting_.clear();
        for (Component* c : pendingStart_) {
            if (c->destroyed_) continue;
            // An active component may still lack its Awake, for instance while a batch is open,
            // and Start must not come before it.
            if (c->isActiveAndEnabled() && c->awoken_)
                startReady_.push_back(c);
            else
                startWaiting_.push_back(c);
        }
        pendingStart_.swap(startWaiting_);
        std::stable_sort(startReady_.begin(), startReady_.end(),
                         [](const Component* a, const Component* b) { return RunsBefore(a, b); });
        for (Component* c : startReady_) {
            // An earlier Start in this pass may have disabled or destroyed this component. It goes
            // back to the waiting list, and a destroyed one is dropped from there later.
            if (c->destroyed_ || !c->isActiveAndEnabled()) {
                pendingStart_.push_back(c);
                continue;
            }
            c->startPending_ = false;
            c->Start();
            progress = true;
        }
    }
}

void World::RunFixedSteps() {
    // Frame time is saved up and spent in whole steps. With a step of 0.02 and nothing saved, a
    // frame of 0.05 runs two steps and leaves about 0.01 for the next frame.
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // The small tolerance lets a sum that rounding left just short of a step still count as one.
    // timeScale is read on each turn, so a FixedUpdate that pauses the game stops the remaining
    // steps.
    while (time_.timeScale > 0.f && fixedAccumulator_ + 1e-7 >= step) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        ++time_.fixedStepCount;
        time_.inFixedStep = true;
        // Repeated for each step, so components added during one step are in the lists for the
        // next. They still wait for their Start, which comes no earlier than the next frame.
        MergeAdded();
        const std::vector<Component*>& list = PhaseList(Phase::FixedUpdate);
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (!c->startPending_ && Runs(c)) c->FixedUpdate();
        }
        physics_->Step();
        routines_.AfterFixedStep();
        time_.inFixedStep = false;
    }
    // Time saved before a pause is dropped, so resuming does not begin with leftover steps.
    if (time_.timeScale <= 0.f) fixedAccumulator_ = 0.0;
}

void World::RunFrame(float realDelta) {
    g_current = this;
    // 1. time
    float real = std::clamp(realDelta, 0.f, time_.maximumDeltaTime);
    // Both clocks use the clamped delta. With the default limit, a stall of 2 seconds counts as a
    // third of a second, and at a timeScale of 0.5 the game clock moves by a sixth.
    time_.unscaledDeltaTime = real;
    time_.deltaTime = real * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += real;
    ++time_.frameCount;
    // The scheduler has clocks of its own, which must be brought up to date before BeginFrame and
    // the later routine stages.
    routines_.scaledTime = time_.time;
    routines_.realTime = time_.unscaledTime;
    routines_.BeginFrame();

    // 2. pending Start calls
    RunPendingStarts();

    // 3. fixed steps
    RunFixedSteps();

    // 4. input
    inputPhase.Invoke();

    // 5. Update, routines, tweens
    MergeAdded();
    {
        const std::vector<Component*>& list = PhaseList(Phase::Update);
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (!c->startPending_ && Runs(c)) c->Update();
        }
    }
    routines_.AfterUpdate();
    tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);

    // 6. LateUpdate
    MergeAdded();
    {
        const std::vector<Component*>& list = PhaseList(Phase::LateUpdate);
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (!c->startPending_ && Runs(c)) c->LateUpdate();
        }
    }

    // 7. draw, end of frame
    if (drawHook) drawHook();
    routines_.AtEndOfFrame();

    // 8. destruction and scene loads
    ProcessDestroyQueue();
    PerformSceneLoad();
    // A scene load has already swept once. This pass also covers frames without a load and
    // components destroyed while the new scene was being built.
    EraseDeadObjects();
}

// ---------------------------------------------------------------- destruction

void World::ReleaseComponent(Component& c, bool callDisable) {
    // Makes the call repeatable, since a component can be reached both through its own queue entry
    // and through its object's teardown.
    if (c.destroyed_) return;
    if (callDisable && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    routines_.StopAllOf(&c);
    tweens_->KillTarget(&c);
    // Set before OnDestroy, so code called from there already sees the component as destroyed. A
    // component that never woke gets no OnDestroy.
    c.destroyed_ = true;
    if (c.awoken_) c.OnDestroy();
    // The loop's lists skip destroyed components and drop them all in one
    // pass at the end of the frame (EraseDeadObjects), before any is freed:
    // searching them here for every component made a teardown quadratic.
    haveDeadObjects_ = true;
}

// An object's own components are released before those of its children. Nothing is freed here, so
// pointers into the tree stay usable until EraseDeadObjects.
void World::TearDown(GameObject& go, bool callDisable) {
    go.destroyPending_ = true;
    for (size_t i = 0; i < go.components_.size(); ++i) ReleaseComponent(*go.components_[i], callDisable);
    // A copy, so that callbacks which re-parent children do not disturb the walk.
    auto children = go.transform().children();
    for (Transform* child : children) TearDown(child->gameObject(), callDisable);
    physics_->ObjectGone(go);
    tweens_->KillTarget(&go);
    tweens_->KillTarget(&go.transform());
}

void World::DestroyNow(GameObject& go) {
    TearDown(go, true);
    // A parent that lives on must not keep a pointer to a child about to be freed. Links inside
    // the dead tree can stay, as its objects go together.
    if (Transform* p = go.transform().parent()) p->DetachChild(&go.transform());
    go.transform().parent_ = nullptr;
}

void World::ProcessDestroyQueue() {
    // OnDisable and OnDestroy may queue more work, so this repeats until both queues are empty.
    // Each queue is moved out before its walk, because new entries could otherwise reallocate the
    // vector being read.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) ReleaseComponent(*c, true);
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs)
            if (GameObject* go = r.get()) DestroyNow(*go);
    }
}

void World::EraseDeadObjects() {
    if (!haveDeadObjects_) return;
    haveDeadObjects_ = false;
    // The test reads the component itself, so these lists have to be cleaned while the memory
    // still exists, before the owners below let go of it.
    auto gone = [](const Component* c) { return !c || c->destroyed_; };
    std::erase_if(components_, gone);
    // Emptied at once, not only marked: the next loop reads them afresh, and
    // none may hold a component freed below.
    fixedUpdaters_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    phaseListsStale_ = true;
    std::erase_if(added_, gone);
    std::erase_if(pendingStart_, gone);
    std::erase_if(batch_, gone);
    physics_->ForgetRemoved();
    // Components of live objects that were destroyed alone.
    for (auto& go : objects_) {
        if (go->destroyPending_) continue;
        std::erase_if(go->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return go->destroyPending_; });
}

// ---------------------------------------------------------------- scenes

void World::LoadScene(std::string name) { pendingScene_ = std::move(name); }

void World::PerformSceneLoad() {
    // The request is taken out before the load starts. A builder or sceneLoaded handler can then
    // ask for another scene, which is loaded at the end of the next frame.
    if (!pendingScene_) return;
    std::string name = std::move(*pendingScene_);
    pendingScene_.reset();
    LoadSceneImmediate(name);
}

bool World::LoadSceneImmediate(const std::string& name) {
    // The look-up comes first, so an unknown name leaves the running scene untouched.
    const SceneBuilder* builder = Registry::FindScene(name);
    if (!builder) {
        Log::Warning("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    // The old scene: everything is disabled first, then destroyed.
    std::vector<GameObject*> leaving;
    for (auto& go : objects_)
        if (!go->transform().parent() && !go->survivesLoads_ && !go->destroyPending_) leaving.push_back(go.get());
    // All leaving objects get their OnDisable before the first OnDestroy, so a callback can still
    // reach its neighbours. This also clears enabledCalled_, which keeps the teardown from calling
    // OnDisable again.
    for (GameObject* go : leaving) {
        for (auto* c : go->GetComponentsInChildren<Component>(true)) ComponentDeactivated(*c, true);
    }
    for (GameObject* go : leaving) DestroyNow(*go);
    EraseDeadObjects();

    activeScene_ = name;
    // Reset before the builder runs, so a rate the builder sets is kept.
    time_.targetFrameRate = 0.f;
    {
        // The inner scope closes the batch before sceneLoaded is invoked, so listeners find the
        // scene's active components awake unless an outer batch is open.
        BuildBatch batch(*this);
        (*builder)(*this);
    }
    sceneLoaded.Invoke(activeScene_);
    return true;
}

// ---------------------------------------------------------------- Time

namespace Time {
// Inside a fixed step this gives the step length, so code shared by Update and FixedUpdate can use
// one call. In a frame of 0.05 it returns 0.05 from Update and 0.02 from FixedUpdate at the
// default step.
float deltaTime() {
    World* w = World::Current();
    if (!w) return 0.f;
    return w->time().inFixedStep ? w->time().fixedDeltaTime : w->time().deltaTime;
}
float unscaledDeltaTime() { return World::Current() ? World::Current()->time().unscaledDeltaTime : 0.f; }
float fixedDeltaTime() { return World::Current() ? World::Current()->time().fixedDeltaTime : 0.02f; }
// Follows the same rule as deltaTime: the clock of the physics step during a fixed step, the
// frame's game clock otherwise.
double time() {
    World* w = World::Current();
    if (!w) return 0.0;
    return w->time().inFixedStep ? w->time().fixedTime : w->time().time;
}
double unscaledTime() { return World::Current() ? World::Current()->time().unscaledTime : 0.0; }
float timeScale() { return World::Current() ? World::Current()->time().timeScale : 1.f; }
// Negative values become 0, which is a pause. The frame's deltaTime is already worked out, so a
// change made in Update shows there from the next frame on.
void SetTimeScale(float scale) {
    if (World* w = World::Current()) w->time().timeScale = std::max(0.f, scale);
}
uint64_t frameCount() { return World::Current() ? World::Current()->time().frameCount : 0; }
}  // namespace Time

}  // namespace Engine
