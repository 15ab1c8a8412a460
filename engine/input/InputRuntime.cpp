#include "engine/input/InputRuntime.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/input/InputActionAsset.h"

namespace Engine {
namespace {

struct State {
    std::vector<const World*> attached;
    std::vector<InputActionAsset*> assets;
    std::vector<std::unique_ptr<InputActionAsset>> retired;
    uint64_t updates = 0;
    int updating = 0;
    Event<> updated;
};

State& S() {
    static State s;
    return s;
}

// Lives inside the world's input-phase listener, so it goes when the world
// (and with it the listener) goes, and the world counts as detached again.
struct AttachmentToken {
    explicit AttachmentToken(const World* w) : world(w) {}
    AttachmentToken(const AttachmentToken&) = delete;
    AttachmentToken& operator=(const AttachmentToken&) = delete;
    const World* world;
    ~AttachmentToken() {
        auto& a = S().attached;
        a.erase(std::remove(a.begin(), a.end(), world), a.end());
    }
};

}  // namespace

void InputRuntime::Attach(World& world) {
    if (IsAttached(world)) return;
    S().attached.push_back(&world);
    auto token = std::make_shared<AttachmentToken>(&world);
    world.inputPhase.AddListener([token]() { InputRuntime::Update(); });
}

void InputRuntime::AttachToCurrentWorld() {
    if (World* w = World::Current()) Attach(*w);
}

bool InputRuntime::IsAttached(const World& world) {
    auto& a = S().attached;
    return std::find(a.begin(), a.end(), &world) != a.end();
}

uint64_t InputRuntime::updateCount() { return S().updates; }

Event<>& InputRuntime::updated() { return S().updated; }

void InputRuntime::Register(InputActionAsset& asset) { S().assets.push_back(&asset); }

void InputRuntime::Unregister(InputActionAsset& asset) {
    auto& a = S().assets;
    a.erase(std::remove(a.begin(), a.end(), &asset), a.end());
}

void InputRuntime::Retire(std::unique_ptr<InputActionAsset> asset) {
    if (!asset) return;
    // From now on the set raises nothing, even if it is in the middle of
    // raising its own notifications.
    *asset->alive_ = false;
    Unregister(*asset);
    if (S().updating > 0)
        S().retired.push_back(std::move(asset));
    else
        asset.reset();
}

void InputRuntime::Update() {
    auto& s = S();
    ++s.updates;
    Devices::SwapAll();
    World* w = World::Current();
    double time = w ? w->time().unscaledTime : 0.0;
    ++s.updating;
    // Listeners may create or throw away sets: work on a copy and skip the
    // ones that are gone.
    std::vector<InputActionAsset*> assets = s.assets;
    for (InputActionAsset* asset : assets) {
        if (std::find(s.assets.begin(), s.assets.end(), asset) == s.assets.end()) continue;
        std::shared_ptr<bool> alive = asset->alive_;
        asset->Evaluate(time, alive);
    }
    --s.updating;
    if (s.updating == 0) s.retired.clear();
    s.updated.Invoke();
}

}  // namespace Engine
