#pragma once
// The one program the interface is drawn with: shapes from signed distances
// (anti-aliased over one pixel), partial fills, pictures and glyphs.
namespace Platform::UiShaders {

extern const char* const kVertex;
extern const char* const kFragment;

// Values of the uMode uniform.
// Layer lays the kept interface layer (premultiplied) over the window.
enum Mode { Shape = 0, Picture = 1, Glyphs = 2, Layer = 3 };

}  // namespace Platform::UiShaders
