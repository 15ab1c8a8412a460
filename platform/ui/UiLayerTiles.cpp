/*
 * Keeps a grid with one byte per tile and turns it into rectangles. Reset sizes the grid and must
 * come before Mark, which rounds an area outwards to whole tiles. Spans then scans the rows from
 * the bottom up and merges neighbouring tiles, leaving the marks as they are.
 */
#include "platform/ui/UiLayerTiles.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void UiLayerTiles::Reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Rounded up so a partial tile at the edge counts: a width of 100 gives 115 / 16 = 7 columns,
    // the last one 4 pixels wide.
    columns_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    marked_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
    marks_ = 0;
}

void UiLayerTiles::Mark(float x0, float y0, float x1, float y1) {
    if (!(x1 > x0) || !(y1 > y0)) return;  // empty, or not a number
    const int c0 = std::max(0, static_cast<int>(std::floor(std::max(x0, 0.f) / kTile)));
    const int r0 = std::max(0, static_cast<int>(std::floor(std::max(y0, 0.f) / kTile)));
    // The end is exclusive: x from 10 to 40 marks columns 0 to 2. An area wholly outside the layer
    // leaves an empty range.
    const int c1 = std::min(columns_, static_cast<int>(std::ceil(std::min(x1, float(width_)) / kTile)));
    const int r1 = std::min(rows_, static_cast<int>(std::ceil(std::min(y1, float(height_)) / kTile)));
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) {
            uint8_t& m = marked_[static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c)];
            // Counted on the first mark only, so overlapping draws do not inflate the count.
            if (!m) ++marks_;
            m = 1;
        }
}

std::vector<UiLayerTiles::Span> UiLayerTiles::Spans() const {
    std::vector<Span> spans;
    // Runs of marked tiles along each row; a run the row below ended with the
    // same columns grows upwards instead of starting a new rectangle.
    std::vector<size_t> open, next;  // indices into spans of runs ending on the last row
    for (int r = 0; r < rows_; ++r) {
        next.clear();
        const int y0 = r * kTile, y1 = std::min(height_, y0 + kTile);
        for (int c = 0; c < columns_;) {
            if (!marked_[static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c)]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < columns_ && marked_[static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(end)])
                ++end;
            const int x0 = c * kTile, x1 = std::min(width_, end * kTile);
            // Both edges must match exactly. Columns 1 and 2 marked on rows 0 and 1 become one
            // rectangle from (16, 0) to (48, 32).
            auto grown = std::find_if(open.begin(), open.end(), [&](size_t i) {
                return spans[i].x0 == x0 && spans[i].x1 == x1 && spans[i].y1 == y0;
            });
            if (grown != open.end()) {
                spans[*grown].y1 = y1;
                next.push_back(*grown);
            } else {
                spans.push_back({x0, y0, x1, y1});
                next.push_back(spans.size() - 1);
            }
            c = end;
        }
        open.swap(next);
    }
    return spans;
}

}  // namespace Platform
