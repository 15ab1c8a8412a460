/*
 * Runs coroutines for their owning components. Start and StartChild take over the coroutine frame,
 * file an entry and run it at once through Resume until it suspends or ends. Each wait leaves its
 * kind and deadline or condition in the promise; the sweeps, one per frame point, ask Ready about
 * every unfinished entry and resume those that are due. Finish destroys the frame but leaves the
 * entry in the list, and Collect erases it only once no routine is on the call stack. BeginFrame
 * must advance the frame count, or the waits for a later frame never end.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace Engine {

void RoutinePromise::unhandled_exception() {
    try {
        // Rethrows the current exception to sort it by type. Nothing escapes, so the coroutine
        // reaches its final suspend and Resume treats it as completed: a parent awaiting it goes
        // on.
        throw;
    } catch (const std::exception& e) {
        Log::Warning(std::string("Routine ended by an error: ") + e.what());
    } catch (...) {
        Log::Warning("Routine ended by an unknown error");
    }
}

RoutinePromise::ChildAwaiter RoutinePromise::await_transform(Routine child) {
    // The child runs to its first wait inside this call, while the parent is still running. Id 0
    // means there is nothing to wait for.
    uint64_t childId = scheduler ? scheduler->StartChild(id, std::move(child)) : 0;
    return ChildAwaiter{this, childId};
}

bool RoutinePromise::ChildAwaiter::await_ready() const noexcept {
    // A child that ended without waiting is already finished here, so the parent carries on
    // without suspending. Testing for 0 first also keeps a null scheduler from being used.
    return childId == 0 || !self->scheduler->IsRunning(RoutineHandle{childId});
}

void RoutinePromise::ChildAwaiter::await_suspend(std::coroutine_handle<RoutinePromise>) noexcept {
    self->wait = WaitKind::Child;
    self->child = childId;
}

void WaitSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::ScaledSeconds;
    // Counted from the clock at the moment of suspension: at scaled time 12.0, a wait of 0.5 is
    // due at 12.5.
    p.deadline = (p.scheduler ? p.scheduler->scaledTime : 0.0) + seconds;
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::RealSeconds;
    p.deadline = (p.scheduler ? p.scheduler->realTime : 0.0) + seconds;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    e->ownerRef = Ref<Component>(owner);
    // Counted once per entry here and in StartChild, and taken back once in Finish.
    ++owners_[owner];
    e->handle = h;
    h.promise().scheduler = this;
    h.promise().id = e->id;
    uint64_t id = e->id;
    entries_.push_back(std::move(e));
    // The routine may already be over when this returns; the id handed back then simply reads as
    // not running. With a null owner the body never starts.
    Resume(id);
    Collect();
    return RoutineHandle{id};
}

uint64_t RoutineScheduler::StartChild(uint64_t parentId, Routine child) {
    Entry* parent = FindEntry(parentId);
    auto h = child.Release();
    if (!h || !parent) {
        if (h) h.destroy();
        return 0;
    }
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->parent = parentId;
    // The child shares its parent's owner, so StopAllOf and the owner's destruction reach it
    // without following parent links.
    e->owner = parent->owner;
    e->ownerRef = parent->ownerRef;
    ++owners_[e->owner];
    e->handle = h;
    h.promise().scheduler = this;
    h.promise().id = e->id;
    uint64_t id = e->id;
    entries_.push_back(std::move(e));
    Resume(id);
    return id;
}

// Entries are appended with growing ids and removed in place, so the list
// stays sorted by id and a look-up is a binary search.
RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) {
    return const_cast<Entry*>(std::as_const(*this).FindEntry(id));
}

const RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const std::unique_ptr<Entry>& e, uint64_t wanted) { return e->id < wanted; });
    // The search gives the first id not below the wanted one: among 3, 5 and 9, asking for 4 lands
    // on 5, so the id must be checked. Id 0 is never given out and finds nothing.
    return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    const Entry* e = FindEntry(h.id);
    return e && !e->finished && !e->stopRequested;
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->finished && !e->stopRequested) ++n;
    return n;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    Entry* e = FindEntry(h.id);
    if (!e || e->finished) return;
    e->stopRequested = true;
    // Nested routines belong to the routine that awaits them.
    for (auto& c : entries_)
        if (c->parent == h.id && !c->finished) Stop(RoutineHandle{c->id});
    // A routine that stops itself is still executing, so its frame cannot be destroyed yet; Resume
    // finishes it when control comes back.
    if (!e->running) Finish(*e);
    Collect();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    // Most components own no routine: tearing a board down asks for each.
    if (!owners_.contains(owner)) return;
    for (auto& e : entries_) {
        if (e->owner == owner && !e->finished) {
            e->stopRequested = true;
            if (!e->running) Finish(*e);
        }
    }
    Collect();
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.finished) return;
    // Set before the frame is destroyed, because that runs the destructors of the routine's
    // locals, and one that calls back in must find the entry finished already.
    e.finished = true;
    if (auto it = owners_.find(e.owner); it != owners_.end() && --it->second == 0) owners_.erase(it);
    if (e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Resume(uint64_t id) {
    Entry* e = FindEntry(id);
    if (!e || e->finished || e->running) return;
    if (e->stopRequested || !e->ownerRef) {
        Finish(*e);
        return;
    }
    e->running = true;
    e->handle.promise().wait = WaitKind::None;
    // While the depth is above zero Collect erases nothing, so the entry pointer survives whatever
    // the routine starts or stops.
    ++depth_;
    e->handle.resume();
    --depth_;
    e->running = false;
    if (e->handle.done() || e->stopRequested) {
        bool completed = !e->stopRequested;
        Finish(*e);
        // A parent waiting for this routine goes on right away.
        if (completed && e->parent) {
            Entry* p = FindEntry(e->parent);
            // The parent must really be suspended on this child. If the child ended during
            // StartChild, the parent's wait is still None and await_ready lets it continue
            // instead.
            if (p && !p->finished && p->handle && p->handle.promise().wait == WaitKind::Child &&
                p->handle.promise().child == id)
                Resume(p->id);
        }
        return;
    }
    e->suspendFrame = frame_;
    e->suspendFixed = fixed_;
    e->suspendPhase = phase_;
}

bool RoutineScheduler::Ready(const Entry& e, Phase phase) const {
    const RoutinePromise& p = e.handle.promise();
    // Keeps a wait from ending in the frame it began, so even a wait of zero seconds lasts until
    // the next frame's Update sweep.
    bool laterFrame = frame_ > e.suspendFrame;
    switch (p.wait) {
        case WaitKind::NextFrame: return phase == Phase::Update && laterFrame;
        case WaitKind::ScaledSeconds: return phase == Phase::Update && laterFrame && scaledTime >= p.deadline;
        case WaitKind::RealSeconds: return phase == Phase::Update && laterFrame && realTime >= p.deadline;
        case WaitKind::Until: return phase == Phase::Update && laterFrame && p.condition && p.condition();
        case WaitKind::While: return phase == Phase::Update && laterFrame && !(p.condition && p.condition());
        case WaitKind::FixedStep: return phase == Phase::Fixed && fixed_ > e.suspendFixed;
        case WaitKind::EndOfFrame:
            // A wait begun during Update in frame 5 ends at the end of frame 5; one begun in that
            // end-of-frame sweep is held until frame 6.
            return phase == Phase::EndOfFrame && (laterFrame || e.suspendPhase != Phase::EndOfFrame);
        case WaitKind::None:
        // Resume wakes the parent directly when its child completes, so no sweep does.
        case WaitKind::Child: return false;
    }
    return false;
}

void RoutineScheduler::Sweep(Phase phase) {
    phase_ = phase;
    // Kept between sweeps so a frame allocates nothing; taken out while in
    // use, in case a resumed routine ever sweeps again.
    std::vector<uint64_t> ids = std::move(sweepIds_);
    ids.clear();
    // Working from a list of ids leaves routines started during the sweep for a later one, and
    // stays valid when entries are added.
    for (auto& e : entries_)
        if (!e->finished) ids.push_back(e->id);
    for (uint64_t id : ids) {
        Entry* e = FindEntry(id);
        if (!e || e->finished || e->running) continue;
        // A routine whose owner is gone is ended here even if its wait is not over.
        if (!e->ownerRef) {
            Finish(*e);
            continue;
        }
        if (Ready(*e, phase)) Resume(id);
    }
    phase_ = Phase::Other;
    sweepIds_ = std::move(ids);
    Collect();
}

void RoutineScheduler::AfterFixedStep() {
    // Raised before the sweep, so a wait recorded at step 7 is due at step 8.
    ++fixed_;
    Sweep(Phase::Fixed);
}

void RoutineScheduler::AfterUpdate() { Sweep(Phase::Update); }
void RoutineScheduler::AtEndOfFrame() { Sweep(Phase::EndOfFrame); }

void RoutineScheduler::Collect() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished; });
}

}  // namespace Engine
