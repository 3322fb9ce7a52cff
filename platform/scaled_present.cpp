// Showing the windows' pictures enlarged: each logical row is widened once, pixel by pixel,
// into the first real row of its block and then copied whole into the block's other rows.
#include "platform/internal/scaled_present.h"

#include <algorithm>
#include <cstring>

namespace {

RECT intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool isEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// Real pixels [0, count) of a row, starting `phase` pixels into the block of source[0].
void widenRow(const std::uint32_t* source, std::uint32_t* row, int count, int phase, int zoom) {
    if (zoom == 1) {
        std::memcpy(row, source, static_cast<std::size_t>(count) * sizeof *row);
        return;
    }
    int done = 0;
    for (int run = std::min(zoom - phase, count); done < count;
         run = std::min(zoom, count - done)) {
        const std::uint32_t colour = *source++;
        for (int i = 0; i < run; ++i) {
            row[done + i] = colour;
        }
        done += run;
    }
}

std::uint32_t* rowOf(const PixelView& view, int y) {
    return view.pixels + static_cast<std::ptrdiff_t>(y) * view.stride;
}

// One layer's part: `real`, the real pixels that the part covers, clipped to the target.
void presentPart(const DisplayLayer& layer, const RECT& real, const Placement& p,
                 const PixelView& target) {
    const int width = real.right - real.left;
    const POINT first = logicalFromReal(p, POINT{real.left, real.top});
    const int phase = real.left - p.left - first.x * p.zoom;
    int logicalY = first.y - 1;
    for (int y = real.top; y < real.bottom; ++y) {
        std::uint32_t* row = rowOf(target, y) + real.left;
        const int rowOfBlock = logicalFromReal(p, POINT{real.left, y}).y;
        const bool sameBlock = rowOfBlock == logicalY;
        logicalY = rowOfBlock;
        if (sameBlock) {
            std::memcpy(row, rowOf(target, y - 1) + real.left,
                        static_cast<std::size_t>(width) * sizeof *row);
            continue;
        }
        const std::uint32_t* source = rowOf(layer.pixels, logicalY - layer.y) + (first.x - layer.x);
        widenRow(source, row, width, phase, p.zoom);
    }
}

}  // namespace

RECT presentScaled(const DisplayLayer* layers, int count, RECT area, const Placement& placement,
                   const PixelView& target) {
    const RECT whole{0, 0, target.width, target.height};
    for (int i = 0; i < count; ++i) {
        const DisplayLayer& layer = layers[i];
        if (layer.pixels.pixels == target.pixels) {
            continue;
        }
        const RECT place{layer.x, layer.y, layer.x + layer.pixels.width,
                         layer.y + layer.pixels.height};
        const RECT part = intersect(place, area);
        if (isEmpty(part)) {
            continue;
        }
        const RECT real = intersect(realFromLogical(placement, part), whole);
        if (!isEmpty(real)) {
            presentPart(layer, real, placement, target);
        }
    }
    const RECT shown = intersect(realFromLogical(placement, area), whole);
    return isEmpty(shown) ? RECT{0, 0, 0, 0} : shown;
}

void clearToBlack(const PixelView& target) {
    for (int y = 0; y < target.height; ++y) {
        std::fill_n(rowOf(target, y), target.width, 0u);
    }
}
