/*
 * Formats with fixed decimals, so values differing only beyond the last printed digit look the
 * same.
 */
#include "engine/core/Math.h"

#include <fmt/format.h>

namespace Engine {

std::string ToString(const Color& c) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
}

std::string ToString(const Vector3& v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

}  // namespace Engine
