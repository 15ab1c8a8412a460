#include "platform/render/Shaders.h"

namespace Platform::Shaders {

const char* const kLitVertex = R"(#version 330 core
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toLight = -normalize(uLightDirection);
    // Wrapped diffuse keeps the sides facing away from the light readable.
    float wrap = clamp((dot(n, toLight) + 0.35) / 1.35, 0.0, 1.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 lit = uColor.rgb * (ambient + uLightColor * wrap) + uEmission;
    // Soft shoulder instead of a hard clip.
    vec3 mapped = lit / (1.0 + lit * 0.25);
    fragColor = vec4(pow(mapped, vec3(1.0 / 1.1)), uColor.a);
}
)";

}  // namespace Platform::Shaders
