#pragma once
// Which parts of the window the kept interface layer covers, in tiles of a
// few pixels: the layer is laid over the 3D picture only where something
// was drawn into it, as rectangles that never overlap (a blended pixel drawn
// twice would come out darker).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

class UiLayerTiles {
public:
    static constexpr int kTile = 16;  // pixels a side

    struct Span {
        int x0, y0, x1, y1;  // pixels, origin lower left, max exclusive
    };

    // Forgets every mark; the layer is `width` by `height` pixels.
    void Reset(int width, int height);
    // Something was drawn within [x0, x1) x [y0, y1); clipped to the layer.
    void Mark(float x0, float y0, float x1, float y1);
    bool empty() const { return marks_ == 0; }
    // Rectangles covering every marked tile once, cut to the layer's edges.
    std::vector<Span> Spans() const;

private:
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    size_t marks_ = 0;
    std::vector<uint8_t> marked_;
};

}  // namespace Platform
