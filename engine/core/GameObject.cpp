/*
 * Keeps an object's effective active state in step with its own flag and its parent's, and tells
 * the world when components are attached, activated or deactivated. SetActive and parent changes
 * both end in RefreshActive, which descends to the children only if the state really changed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() { MarkDead(); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    // Reads the parent's cached state, so a parent must be updated before its children.
    bool now = activeSelf_ && (!transform_.parent() || transform_.parent()->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Indexed because a callback may add components and reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (now)
            world_.ComponentActivated(*c);
        else
            world_.ComponentDeactivated(*c, true);
    }
    // Copy: an OnEnable may re-parent children.
    auto children = transform_.children();
    for (Transform* child : children) child->gameObject().RefreshActive();
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, std::type_index type, Component::Hooks hooks) {
    Component* raw = c.get();
    // These fields must be set before RegisterComponent, since Awake may run at once and use them.
    raw->gameObject_ = this;
    raw->order_ = ExecutionOrder::Of(type);
    raw->hooks_ = hooks;
    takesTriggerEnter_ = takesTriggerEnter_ || hooks.triggerEnter;
    takesTriggerStay_ = takesTriggerStay_ || hooks.triggerStay;
    takesTriggerExit_ = takesTriggerExit_ || hooks.triggerExit;
    components_.push_back(std::move(c));
    world_.RegisterComponent(*raw);
}

void GameObject::OnTransformChanged() {
    if (physicsBodies_ > 0) world_.PhysicsTransformChanged(*this);
}

void GameObject::OnParentChanged() { RefreshActive(); }

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

}  // namespace Engine
