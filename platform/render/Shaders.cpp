/*
 * Holds the GLSL text of the drawing passes as constants, plus a helper that splices in defines to
 * make variants of a program. The shadow-map pair writes depth for the lit program to compare
 * against; the bloom sources pick out, shrink and widen bright areas, and the composite adds a
 * bloom texture to the scene and tone-maps the sum. Vertex and fragment sources are joined by
 * varying names, so an `out` renamed in one must be renamed in its partner. Vertex attributes sit
 * at fixed locations that the vertex buffers must match.
 */
#include "platform/render/Shaders.h"

namespace Platform::Shaders {

// Each entry in `defines` has to end with a newline, or the last one runs into the source's next
// line and swallows it. The result is a new string, so it must outlive any c_str() taken from it.
std::string WithDefines(const char* source, const char* defines) {
    std::string text(source);
    // After the #version line, which must come first.
    const size_t line = text.find('\n');
    // Inserts just past the first newline: "#version 330 core" has 17 characters, so the newline
    // is at index 17 and the defines go in at 18.
    text.insert(line == std::string::npos ? text.size() : line + 1, defines);
    return text;
}

// A mat4 attribute fills four locations, 3 to 6, which is why the normal matrix starts at 7 and
// runs to 9. For a box stretched 4 times in x, the normal (1, 1, 0) must become (0.25, 1, 0); the
// model matrix would give (4, 1, 0), no longer perpendicular to the surface. vLocalPos stays
// untransformed so that the dissolve pattern sticks to a moving object.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;         // one per instance
layout(location = 7) in mat3 aNormalMatrix;  // its inverse transpose, made once per instance on the CPU
uniform mat4 uViewProjection;
out vec3 vWorldPos;
out vec3 vLocalPos;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vLocalPos = aPosition;
    // Tiles and walls are stretched boxes: the inverse transpose keeps their normals right.
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Sums ambient, shadowed sun, point lights, glow, emission and the dissolve edge. uPointCount must
// not exceed 8, the size of the light arrays. Points outside the shadow map count as fully lit.
// Wrapped diffuse gives 0.3 / 1.3, about 0.23, where the light grazes the surface and reaches 0 at
// a dot product of -0.3. A point light of range 4 at distance 2 has fall 1 - 0.5^4 = 0.9375, so
// its attenuation is 0.879 / 5, about 0.18. The dissolve's cut ends at 1.05, above the noise's top
// value of 1, so no fragment survives.
const char* const kLitFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vLocalPos;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSmoothness;
#ifdef TEXTURED
uniform sampler2D uMainTex;
#endif
uniform vec4 uMainTexST;
uniform vec3 uCameraPos;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
// Only the lights that reach the object being drawn.
uniform int uPointCount;
uniform vec4 uPointPosRange[8];
uniform vec3 uPointColor[8];
uniform vec4 uAvatarPosition;
uniform float uGlowStrength;
uniform float uGlowRadius;
uniform vec3 uGlowColor;
uniform float uOpen;
out vec4 fragColor;

// The features a material or frame may lack (SHADOWS, TEXTURED, DISSOLVE)
// are separate builds of this program, not branches on uniforms: a renderer
// on the CPU runs both sides of every branch for every pixel.
#ifdef SHADOWS
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform vec2 uShadowTexel;

// How much of the sun reaches this point: 3 x 3 filtered taps, each itself
// a bilinear comparison, so shadow edges are soft.
float sunlight(vec3 n) {
    // Pushed out along the normal, so a surface does not shadow itself.
    vec4 p = uShadowMatrix * vec4(vWorldPos + n * 0.04, 1.0);
    vec3 c = p.xyz / p.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) lit += texture(uShadowMap, vec3(c.xy + vec2(x, y) * uShadowTexel, c.z - 0.0015));
    return lit / 9.0;
}
#else
float sunlight(vec3 n) { return 1.0; }
#endif

#ifdef DISSOLVE
float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x), mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x), mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}
#endif

vec3 shade(vec3 albedo, vec3 n, vec3 v, vec3 l, vec3 radiance, float shininess, float specular) {
    // Wrapped diffuse: light bends a little around the wax, no hard terminator.
    float diffuse = clamp((dot(n, l) + 0.3) / 1.3, 0.0, 1.0);
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), shininess) * specular * step(0.0, dot(n, l));
    return radiance * (albedo * diffuse + vec3(spec));
}

void main() {
    vec4 base = uColor;
#ifdef TEXTURED
    base *= texture(uMainTex, vUv * uMainTexST.xy + uMainTexST.zw);
#endif

    vec3 edge = vec3(0.0);
#ifdef DISSOLVE
    // Opening dissolves the surface; fully gone at 0.2. Only this variant may
    // discard: a shader that can throw fragments away is depth-tested after
    // it runs, so every hidden pixel would be shaded.
    {
        float cut = clamp(uOpen / 0.2, 0.0, 1.0) * 1.05;
        float n = noise(vLocalPos * 7.0) * 0.7 + noise(vLocalPos * 19.0) * 0.3;
        if (n < cut) discard;
        edge = uColor.rgb * 4.0 * (1.0 - smoothstep(0.0, 0.06, n - cut));
    }
#endif

    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorldPos);
    float shininess = mix(8.0, 96.0, uSmoothness);
    float specular = 0.5 * uSmoothness;

    vec3 color = base.rgb * mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    color += shade(base.rgb, n, v, -normalize(uLightDirection), uLightColor * sunlight(n), shininess, specular);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPosRange[i].xyz - vWorldPos;
        float dist = length(d);
        float range = max(uPointPosRange[i].w, 0.001);
        if (dist >= range) continue;  // most of the board lies beyond a candle's reach
        // Smooth to zero at the range, soft near the source.
        float fall = clamp(1.0 - pow(dist / range, 4.0), 0.0, 1.0);
        float atten = fall * fall / (1.0 + dist * dist);
        color += shade(base.rgb, n, v, d / max(dist, 1e-4), uPointColor[i] * atten, shininess, specular);
    }
    if (uGlowStrength > 0.0) {
        float d = distance(vWorldPos.xz, uAvatarPosition.xz);
        float g = 1.0 - smoothstep(0.0, uGlowRadius, d);
        color += base.rgb * uGlowColor * (uGlowStrength * g * g);
    }
    color += uEmission + edge;
    fragColor = vec4(color, base.a);
}
)";

// Drawn as three vertices without attributes: indices 0, 1, 2 give p = (0,0), (2,0), (0,2), hence
// clip corners (-1,-1), (3,-1), (-1,3). The part on screen has vUv from 0 to 1. Depth comes out as
// 1.0, the far plane, so against a buffer cleared to 1 a depth test must accept equal values.
const char* const kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Unprojects the pixel onto the far plane and subtracts the camera position to get the view
// direction, so uCameraPos must belong to the same camera as the matrix. A larger exponent narrows
// the horizon band: with 2, a height of 0.25 is already sqrt(0.25) = 0.5 of the way to the top
// colour. The 0.01 floor keeps 1 / e finite.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vUv;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float e = max(uExponent, 0.01);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 1.0 / e)) : mix(uHorizon, uBottom, pow(-dir.y, 1.0 / e));
    fragColor = vec4(c, 1.0);
}
)";

// Scales the whole colour by one factor, so the hue is kept. The knee eases pixels in around the
// threshold: with threshold 1 and knee 0.5, brightness 0.5 contributes nothing, 1.0 gives 0.5² / 2
// = 0.125, and at 1.5 the curve meets the straight line at 0.5. The 1e-4 terms prevent division by
// zero for black pixels and a zero knee.
const char* const kBloomPrefilterFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;
uniform float uKnee;
out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUv + uTexel * vec2(-0.5, -0.5)).rgb + texture(uSource, vUv + uTexel * vec2(0.5, -0.5)).rgb +
             texture(uSource, vUv + uTexel * vec2(-0.5, 0.5)).rgb + texture(uSource, vUv + uTexel * vec2(0.5, 0.5)).rgb;
    c *= 0.25;
    // Keeps a single blazing pixel from flashing the whole screen.
    c = min(c, vec3(64.0));
    float bright = max(c.r, max(c.g, c.b));
    float soft = clamp(bright - uThreshold + uKnee, 0.0, 2.0 * uKnee);
    soft = soft * soft / (4.0 * uKnee + 1e-4);
    float contribution = max(soft, bright - uThreshold) / max(bright, 1e-4);
    fragColor = vec4(c * contribution, 1.0);
}
)";

// The centre weighs 4 and the four diagonals 1 each; dividing by their sum of 8 leaves a flat
// area's brightness unchanged. Changing a weight means changing the divisor.
const char* const kBloomDownFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;  // of the source
out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb * 4.0;
    c += texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb;
    c += texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb;
    c += texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb;
    c += texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
    fragColor = vec4(c / 8.0, 1.0);
}
)";

// A 3 x 3 tent filter: 4 for the centre, 2 for each side, 1 for each corner, 16 in total. It
// smooths the blocks of an enlarged image, and uWeight then sets how much this level adds.
const char* const kBloomUpFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;  // of the source
uniform float uWeight;
out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb * 4.0;
    c += (texture(uSource, vUv + vec2(-uTexel.x, 0.0)).rgb + texture(uSource, vUv + vec2(uTexel.x, 0.0)).rgb +
          texture(uSource, vUv + vec2(0.0, -uTexel.y)).rgb + texture(uSource, vUv + vec2(0.0, uTexel.y)).rgb) * 2.0;
    c += texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb +
         texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
    fragColor = vec4(c / 16.0 * uWeight, 1.0);
}
)";

const char* const kCompositeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
uniform int uHaveBloom;
uniform float uExposure;
out vec4 fragColor;
// Unchanged below the shoulder, then an exponential roll-off towards 1, so
// ordinary colours keep their values and huge emission glows instead of clipping.
vec3 toneMap(vec3 x) {
    const float k = 0.75;
    vec3 over = max(x - k, 0.0);
    vec3 rolled = k + (1.0 - k) * (1.0 - exp(-over / (1.0 - k)));
    return mix(x, rolled, step(k, x));
}
void main() {
    // Drawn at the window's size: a scene drawn smaller is stretched here by
    // the filtered read (at the same size it lands on texel centres, exact).
    vec3 c = texture(uScene, vUv).rgb;
    if (uHaveBloom != 0) c += texture(uBloom, vUv).rgb * uBloomIntensity;
    c = toneMap(max(c * uExposure, 0.0));
    // A light dither hides banding in the dark gradients of the sky. The
    // noise is a gradient pattern of two fract()s: a sine per pixel costs a
    // renderer on the CPU more than the rest of this pass's maths.
    float n = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    fragColor = vec4(c + (n - 0.5) / 255.0, 1.0);
}
)";

const char* const kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;  // per particle
layout(location = 2) in vec4 aColor;         // per particle
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aPositionSize.w;
    vCorner = aCorner * 2.0;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The factor (1 - r2) brings the falloff to exactly 0 at the rim, where the exponential alone
// would stop at about 0.018 and leave a faint edge. The falloff is only in alpha, so the blend
// mode has to multiply the colour by source alpha.
const char* const kBillboardFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
uniform float uIntensity;
out vec4 fragColor;
void main() {
    float r2 = dot(vCorner, vCorner);
    if (r2 >= 1.0) discard;
    float a = exp(-r2 * 4.0) * (1.0 - r2);
    fragColor = vec4(vColor.rgb * uIntensity, vColor.a * a);
}
)";

// aModel keeps location 3 as in the lit program, so the same instance data can feed both. The lit
// shader's uShadowMatrix must equal this light matrix with no bias added, since sunlight() maps
// clip space to 0..1 itself.
const char* const kShadowMapVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Empty because depth is written without any fragment output.
const char* const kShadowMapFragment = R"(#version 330 core
void main() {}
)";

// Lays the quad flat in the xz plane. Here w is a radius, not a width: corners at ±0.5 are
// doubled, so 0.6 reaches 0.6 to each side.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionRadius;  // per shadow
layout(location = 2) in float aAlpha;          // per shadow
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vAlpha;
void main() {
    vec3 world = aPositionRadius.xyz + vec3(aCorner.x, 0.0, aCorner.y) * 2.0 * aPositionRadius.w;
    vCorner = aCorner * 2.0;
    vAlpha = aAlpha;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full strength up to a quarter of the radius, half at 0.625, and zero at the rim. The quad's
// corners lie beyond radius 1 and get alpha 0, so no discard is needed.
const char* const kShadowFragment = R"(#version 330 core
in vec2 vCorner;
in float vAlpha;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = vAlpha * (1.0 - smoothstep(0.25, 1.0, r));
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

}  // namespace Platform::Shaders
