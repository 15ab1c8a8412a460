#pragma once
// Keeps the running routines and resumes them at the points of the frame that
// their waits name.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Clocks read by the timed waits; the world keeps them current.
    double scaledTime = 0.0;
    double realTime = 0.0;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle h);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineHandle h) const;
    size_t RunningCount() const;

    // Frame points.
    void BeginFrame() { ++frame_; }
    void AfterFixedStep();
    void AfterUpdate();
    void AtEndOfFrame();

    // Used by the promise when a routine awaits a nested one.
    uint64_t StartChild(uint64_t parentId, Routine child);

private:
    enum class Phase { Other, Fixed, Update, EndOfFrame };
    struct Entry {
        uint64_t id;
        uint64_t parent = 0;
        Component* owner;
        Ref<Component> ownerRef;
        std::coroutine_handle<RoutinePromise> handle;
        uint64_t suspendFrame = 0;
        uint64_t suspendFixed = 0;
        Phase suspendPhase = Phase::Other;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
    };

    Entry* FindEntry(uint64_t id);
    const Entry* FindEntry(uint64_t id) const;
    void Resume(uint64_t id);
    bool Ready(const Entry& e, Phase phase) const;
    void Sweep(Phase phase);
    void Finish(Entry& e);
    void Collect();

    std::vector<std::unique_ptr<Entry>> entries_;
    // Unfinished routines per owner, so stopping those of a component that
    // has none costs no scan.
    std::unordered_map<const Component*, uint32_t> owners_;
    std::vector<uint64_t> sweepIds_;
    uint64_t nextId_ = 1;
    uint64_t frame_ = 0;
    uint64_t fixed_ = 0;
    Phase phase_ = Phase::Other;
    int depth_ = 0;
};

}  // namespace Engine
