#pragma once
// The enabled components of one kind, in the order they were enabled. A
// component leaves its slot empty when it is disabled, and the holes are
// closed the next time the list is read, so tearing down a board of many
// thousands of renderers costs one pass instead of one scan per renderer.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

template <typename T>
class EnabledList {
public:
    void Add(T* item) {
        Component* c = item;
        c->enabledSlot_ = items_.size();
        items_.push_back(item);
    }
    void Remove(T* item) {
        Component* c = item;
        const size_t slot = c->enabledSlot_;
        if (slot < items_.size() && items_[slot] == item) {
            items_[slot] = nullptr;
            ++holes_;
        }
        c->enabledSlot_ = Component::kNoSlot;
    }
    // Every enabled item, in enabling order, without holes.
    const std::vector<T*>& Items() {
        if (holes_ > 0) Compact();
        return items_;
    }

private:
    void Compact() {
        size_t kept = 0;
        for (T* item : items_) {
            if (!item) continue;
            static_cast<Component*>(item)->enabledSlot_ = kept;
            items_[kept++] = item;
        }
        items_.resize(kept);
        holes_ = 0;
    }

    std::vector<T*> items_;
    size_t holes_ = 0;
};

}  // namespace Engine
