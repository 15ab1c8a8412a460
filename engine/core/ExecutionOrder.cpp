/*
 * Maps component types to their execution order in one process-wide table.
 */
#include "engine/core/ExecutionOrder.h"

#include <unordered_map>

namespace Engine {
namespace {
std::unordered_map<std::type_index, int>& Table() {
    // Built on first use, so Set also works during static initialisation.
    static std::unordered_map<std::type_index, int> table;
    return table;
}
}  // namespace

void ExecutionOrder::Set(std::type_index type, int order) { Table()[type] = order; }

int ExecutionOrder::Of(std::type_index type) {
    auto it = Table().find(type);
    return it == Table().end() ? 0 : it->second;
}

}  // namespace Engine
