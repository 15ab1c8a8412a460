#pragma once
// Events with and without arguments. Listeners are called in the order they
// were added; a listener may add or remove listeners while being called.
// Editor events (lists wired by scene builders and invoked by code) are the
// same type.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Handle = int;

    Handle AddListener(Listener fn) {
        Handle h = nextHandle_++;
        listeners_.push_back({h, nullptr, std::move(fn)});
        return h;
    }

    // A listener tied to an owner key, so `RemoveListeners(owner)` removes every
    // listener that owner added (the usual "remove this method" case).
    Handle AddListener(const void* owner, Listener fn) {
        Handle h = nextHandle_++;
        listeners_.push_back({h, owner, std::move(fn)});
        return h;
    }

    void RemoveListener(Handle h) {
        Erase([h](const Entry& e) { return e.handle == h; });
    }

    void RemoveListeners(const void* owner) {
        Erase([owner](const Entry& e) { return e.owner == owner; });
    }

    void RemoveAllListeners() { listeners_.clear(); }

    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        // Work on a copy: listeners may change the list while it is invoked.
        auto copy = listeners_;
        for (auto& e : copy) {
            if (IsStillListening(e.handle)) e.fn(args...);
        }
    }

private:
    struct Entry {
        Handle handle;
        const void* owner;
        Listener fn;
    };

    template <typename Pred>
    void Erase(Pred pred) {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), pred), listeners_.end());
    }

    bool IsStillListening(Handle h) const {
        return std::any_of(listeners_.begin(), listeners_.end(), [h](const Entry& e) { return e.handle == h; });
    }

    std::vector<Entry> listeners_;
    Handle nextHandle_ = 1;
};

}  // namespace Engine
