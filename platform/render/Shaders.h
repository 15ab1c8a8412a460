#pragma once
// GLSL sources of the renderer's programs.
namespace Platform::Shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;

}  // namespace Platform::Shaders
