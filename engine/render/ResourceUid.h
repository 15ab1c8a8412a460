#pragma once
// A number no other mesh or texture has had. Caches keyed by address check
// it, so a new resource allocated where a freed one lived is never taken for
// the old one. Copies get their own, since a copy is usually changed next.
#include <cstdint>

namespace Engine {

struct ResourceUid {
    uint64_t value = Next();
    ResourceUid() = default;
    ResourceUid(const ResourceUid&) : value(Next()) {}
    ResourceUid& operator=(const ResourceUid&) {
        value = Next();
        return *this;
    }
    static uint64_t Next();
};

}  // namespace Engine
