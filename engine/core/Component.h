#pragma once
// Base of every behaviour. The world calls the lifecycle functions only while
// the component is enabled and its object is active in the hierarchy.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class World;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    // Destroyed and waiting to be freed at the end of the frame.
    bool destroyed() const { return destroyed_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // Routines owned by this component: they end when it is destroyed or its
    // object is deactivated. Starting one runs it at once until its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Which of the per-frame calls this type overrides; set by AddComponent so
    // the loop skips components with nothing to do.
    struct Hooks {
        bool fixedUpdate = true, update = true, lateUpdate = true;
        bool triggerEnter = true, triggerStay = true, triggerExit = true;
    };
    const Hooks& hooks() const { return hooks_; }

    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

private:
    friend class GameObject;
    friend class World;
    template <typename>
    friend class EnabledList;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool startPending_ = true;
    bool destroyed_ = false;
    int order_ = 0;
    uint64_t seq_ = 0;
    size_t enabledSlot_ = kNoSlot;  // place in its kind's list of enabled components
    Hooks hooks_;
};

}  // namespace Engine
