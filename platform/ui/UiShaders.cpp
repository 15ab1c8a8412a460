/*
 * Holds the GLSL source of a two-stage program that draws flat, screen-space quads. The vertex
 * stage places each corner and passes on its offset from the shape's centre, its texture
 * coordinate and its colour. The fragment stage then picks one of four paths by uMode, whose
 * numbers must match enum Mode. Shapes and pictures have their edges computed per pixel from the
 * centre offset, so both stages must keep that offset in pixels.
 */
#include "platform/ui/UiShaders.h"

namespace Platform::UiShaders {

// Maps pixels to clip space, so uScreen must be nonzero on both axes: x = 320 on a 1280-pixel-wide
// screen gives 320 / 1280 * 2 - 1 = -0.5. With w fixed at 1, vLocal varies linearly across the
// quad, which the distance tests rely on.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;    // screen pixels, origin lower left
layout(location = 1) in vec2 aLocal;  // pixels from the shape's centre
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUV;
out vec4 vColor;
void main() {
    vLocal = aLocal;
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Distances are negative inside, and 0.5 - d turns them into coverage: 1 at half a pixel inside,
// 0.5 on the edge, 0 at half a pixel outside. An outline lies inward from the edge: width 4 covers
// d from -4 to 0. Fill amounts of 0 and 1 return early, because the softened fill edge would
// otherwise leave a partly covered line at the ends. Modes 0 to 2 output colour not multiplied by
// alpha, while mode 3 passes its texel unchanged, so the layer needs a different blend function.
const char* const kFragment = R"(#version 330 core
in vec2 vLocal;
in vec2 vUV;
in vec4 vColor;
uniform int uMode;        // 0 shape, 1 picture in a shape, 2 glyphs, 3 the kept layer
uniform int uShape;       // 0 rectangle, 1 rounded, 2 circle, 3 star
uniform vec2 uHalf;       // half the shape's size in pixels
uniform float uRadius;    // rounded corners, pixels
uniform float uOutline;   // ring width in pixels, 0 solid
uniform int uFill;        // -1 none, 0 horizontal, 1 vertical, 2 radial
uniform float uFillAmount;
uniform int uFillOrigin;
uniform int uClockwise;
uniform sampler2D uTex;
out vec4 fragColor;

const float PI = 3.14159265;

float sdBox(vec2 p, vec2 b) {
    vec2 d = abs(p) - b;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float sdRoundBox(vec2 p, vec2 b, float r) {
    r = min(r, min(b.x, b.y));
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
// Five-pointed star of outer radius r, inner radius r * rf, point up.
float sdStar5(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

float shapeDistance(vec2 p) {
    if (uShape == 1) return sdRoundBox(p, uHalf, uRadius);
    if (uShape == 2) return length(p) - min(uHalf.x, uHalf.y);
    if (uShape == 3) {
        // Fit the star's box (0.951 r wide each way, 0.809 r below the centre)
        // into the rectangle and centre it.
        float r = min(uHalf.x / 0.951057, 2.0 * uHalf.y / 1.809017);
        return sdStar5(p + vec2(0.0, 0.0954915 * r), r, 0.47);
    }
    return sdBox(p, uHalf);
}

float fillMask(vec2 p) {
    if (uFill < 0 || uFillAmount >= 1.0) return 1.0;
    if (uFillAmount <= 0.0) return 0.0;
    if (uFill == 0 || uFill == 1) {
        int axis = uFill;
        float len = 2.0 * uHalf[axis];
        float t = (p[axis] + uHalf[axis]);
        if (uFillOrigin == 1) t = len - t;
        return clamp(uFillAmount * len - t + 0.5, 0.0, 1.0);
    }
    vec2 dirs[4] = vec2[4](vec2(0.0, -1.0), vec2(1.0, 0.0), vec2(0.0, 1.0), vec2(-1.0, 0.0));
    vec2 d = dirs[clamp(uFillOrigin, 0, 3)];
    float a = atan(p.y, p.x);
    float s = atan(d.y, d.x);
    float diff = uClockwise == 1 ? s - a : a - s;
    diff = mod(diff, 2.0 * PI);
    float reach = uFillAmount * 2.0 * PI;
    // Soften the sweep's edge over about a pixel at this distance.
    return clamp((reach - diff) * max(length(p), 1.0) + 0.5, 0.0, 1.0);
}

void main() {
    if (uMode == 3) {
        // The layer is the window's size: one texel per pixel, unfiltered.
        fragColor = texelFetch(uTex, ivec2(gl_FragCoord.xy), 0);
        return;
    }
    if (uMode == 2) {
        float a = texture(uTex, vUV).r;
        fragColor = vec4(vColor.rgb, vColor.a * a);
        return;
    }
    float d = shapeDistance(vLocal);
    if (uOutline > 0.0) d = abs(d + uOutline * 0.5) - uOutline * 0.5;
    float cover = clamp(0.5 - d, 0.0, 1.0) * fillMask(vLocal);
    vec4 c = vColor;
    if (uMode == 1) c *= texture(uTex, vUV);
    fragColor = vec4(c.rgb, c.a * cover);
}
)";

}  // namespace Platform::UiShaders
