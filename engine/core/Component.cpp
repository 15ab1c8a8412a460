/*
 * Passes a component's requests on to its object's world. gameObject_ is null until the component
 * is attached, so a constructor must not call these.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Once destroyed, only the flag changes; the world is not told.
    if (destroyed_) return;
    if (enabled)
        world().ComponentActivated(*this);
    else
        world().ComponentDeactivated(*this, false);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && gameObject_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // An empty handle means the routine never started. enabled_ is not checked, so a disabled
    // component can still start one.
    if (!gameObject_->activeInHierarchy() || destroyed_) return {};
    return world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }

void Component::StopAllRoutines() { world().routines().StopAllOf(this); }

}  // namespace Engine
