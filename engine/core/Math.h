#pragma once
// Vector, colour and quaternion types, and the near-equality the game uses for
// colours and board positions.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Color = glm::vec4;  // r, g, b, a in 0..1

// Squared-difference threshold below which two colours or positions are equal.
inline constexpr float kNearEqualSqr = 9.99999944e-11f;

inline bool NearlyEqual(const Color& a, const Color& b) {
    Color d = a - b;
    return glm::dot(d, d) < kNearEqualSqr;
}

inline bool NearlyEqual(const Vector3& a, const Vector3& b) {
    Vector3 d = a - b;
    return glm::dot(d, d) < kNearEqualSqr;
}

// "RGBA(0.502, 0.000, 1.000, 1.000)"
std::string ToString(const Color& c);
// "(1.00, 0.00, -0.50)"
std::string ToString(const Vector3& v);

inline Quaternion EulerDegrees(float x, float y, float z) {
    return Quaternion(glm::radians(Vector3(x, y, z)));
}

inline float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace Engine
