#pragma once
// The per-type execution order: lower values run first in every per-frame call
// and in Start; types not listed run at 0, in the order they were added.
#include <typeindex>

namespace Engine {

class ExecutionOrder {
public:
    template <typename T>
    static void Set(int order) {
        Set(std::type_index(typeid(T)), order);
    }
    static void Set(std::type_index type, int order);
    static int Of(std::type_index type);
};

}  // namespace Engine
