#pragma once
// GLSL sources of the renderer's programs.
#include <string>

namespace Platform::Shaders {

// `source` with lines of `defines` ("#define NAME\n"...) after its #version
// line, for the variants of one program.
std::string WithDefines(const char* source, const char* defines);

// Lit surfaces: directional and point lights, hemisphere ambient, emission,
// an optional texture and the glow around "_AVATARposition"; with DISSOLVE
// defined, also the "_Open" dissolve.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// A full-screen triangle made from the vertex index, for the sky and the
// post passes.
extern const char* const kFullscreenVertex;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kBloomPrefilterFragment;
extern const char* const kBloomDownFragment;
extern const char* const kBloomUpFragment;
extern const char* const kCompositeFragment;
// Camera-facing soft particles, drawn additively.
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
// Depth from the directional light, for its shadow map.
extern const char* const kShadowMapVertex;
extern const char* const kShadowMapFragment;
// Soft dark discs on the ground.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

}  // namespace Platform::Shaders
