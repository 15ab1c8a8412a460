#pragma once
// Delivery of events to the handler components of an object. Only enabled
// components on active objects receive anything.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine::ExecuteEvents {

template <typename Handler>
std::vector<Handler*> HandlersOn(GameObject* go) {
    std::vector<Handler*> out;
    if (!go || !go->activeInHierarchy()) return out;
    for (auto& c : go->components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<Handler*>(c.get())) out.push_back(h);
    return out;
}

template <typename Handler>
bool CanHandle(GameObject* go) {
    return !HandlersOn<Handler>(go).empty();
}

template <typename Handler>
bool CanHandleSpecific(GameObject* go, Handler* h) {
    for (Handler* x : HandlersOn<Handler>(go))
        if (x == h) return true;
    return false;
}

// Calls `fn` on every handler of the object; true when there was one. Each
// handler is re-checked before its call, since an earlier one may have
// disabled it.
template <typename Handler>
bool Execute(GameObject* go, const std::function<void(Handler&)>& fn) {
    auto handlers = HandlersOn<Handler>(go);
    Ref<GameObject> keep(go);
    for (Handler* h : handlers) {
        if (!keep) break;
        if (CanHandleSpecific(go, h)) fn(*h);
    }
    return !handlers.empty();
}

// The object itself or its nearest ancestor that can handle the event.
template <typename Handler>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        if (CanHandle<Handler>(g)) return g;
    return nullptr;
}

// Sends to the nearest object on the way up that handles it; returns it.
template <typename Handler>
GameObject* ExecuteHierarchy(GameObject* go, const std::function<void(Handler&)>& fn) {
    GameObject* target = GetEventHandler<Handler>(go);
    if (target) Execute<Handler>(target, fn);
    return target;
}

// The two events menus send by hand.
bool Move(GameObject* go, AxisEventData& e);
bool Submit(GameObject* go);

}  // namespace Engine::ExecuteEvents
