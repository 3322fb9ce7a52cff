// Showing the windows' pictures enlarged: each logical row is widened once, pixel by pixel,
// into the first real row of its block and then copied whole into the block's other rows.
// Enlarged, a frame is many times the pixels the game drew; so that play costs about as much
// at every zoom, the present can compare each row with what the screen shows already and
// write only the part that changed.
#include "platform/internal/scaled_present.h"

#include <algorithm>
#include <cstring>

#include "platform/internal/rect_list.h"
#include "platform/internal/row_changes.h"

namespace {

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
        const RECT part = intersection(place, area);
        if (isEmptyRect(part)) {
            continue;
        }
        const RECT real = intersection(realFromLogical(placement, part), whole);
        if (!isEmptyRect(real)) {
            presentPart(layer, real, placement, target);
        }
    }
    const RECT shown = intersection(realFromLogical(placement, area), whole);
    return isEmptyRect(shown) ? RECT{0, 0, 0, 0} : shown;
}

namespace {

// The layers' pixels of logical row y from x = left to right, later layers over earlier ones:
// the first layer's own row where no other lies over it, else composed into `scratch`.
const std::uint32_t* composeRow(const DisplayLayer* layers, int count, int y, int left, int right,
                                std::uint32_t* scratch) {
    auto covers = [&](const DisplayLayer& layer) {
        return y >= layer.y && y < layer.y + layer.pixels.height &&
               std::max(left, layer.x) < std::min(right, layer.x + layer.pixels.width);
    };
    const DisplayLayer& bottom = layers[0];
    const bool alone = std::none_of(layers + 1, layers + count, covers);
    if (alone && covers(bottom) && bottom.x <= left && bottom.x + bottom.pixels.width >= right) {
        return rowOf(bottom.pixels, y - bottom.y) + (left - bottom.x);
    }
    for (int i = 0; i < count; ++i) {
        const DisplayLayer& layer = layers[i];
        if (covers(layer)) {
            const int from = std::max(left, layer.x);
            const int to = std::min(right, layer.x + layer.pixels.width);
            std::memcpy(scratch + (from - left),
                        rowOf(layer.pixels, y - layer.y) + (from - layer.x),
                        static_cast<std::size_t>(to - from) * sizeof *scratch);
        }
    }
    return scratch;
}

void forget(ShownPicture& shown, int width, int height, const Placement& placement) {
    shown.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    shown.width = width;
    shown.height = height;
    shown.placement = placement;
    shown.known = false;
}

}  // namespace

std::vector<RECT> changedBands(const DisplayLayer* layers, int count, RECT area, int width,
                               int height, const Placement& placement, ShownPicture& shown) {
    if (shown.width != width || shown.height != height || !(shown.placement == placement)) {
        forget(shown, width, height, placement);
    }
    area = intersection(area, RECT{0, 0, width, height});
    if (isEmptyRect(area)) {
        return {};
    }
    const int span = area.right - area.left;
    std::vector<std::uint32_t> scratch(static_cast<std::size_t>(span));
    ChangedBands bands;
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint32_t* row =
            composeRow(layers, count, y, area.left, area.right, scratch.data());
        std::uint32_t* was =
            shown.pixels.data() + static_cast<std::ptrdiff_t>(y) * width + area.left;
        const ColumnRun run = shown.known ? changedColumns(row, was, span) : ColumnRun{0, span};
        if (run.begin == run.end) {
            bands.unchanged();
            continue;
        }
        std::memcpy(was + run.begin, row + run.begin,
                    static_cast<std::size_t>(run.end - run.begin) * sizeof *was);
        bands.changed(y, area.left + run.begin, area.left + run.end);
    }
    if (area.left == 0 && area.top == 0 && area.right == width && area.bottom == height) {
        shown.known = true;
    }
    return bands.bands();
}

std::vector<RECT> presentChanged(const DisplayLayer* layers, int count, RECT area, int width,
                                 int height, const Placement& placement, const PixelView& target,
                                 ShownPicture& shown) {
    const RECT whole{0, 0, target.width, target.height};
    const std::vector<RECT> bands =
        changedBands(layers, count, area, width, height, placement, shown);
    // What is shown is now the picture there.
    const DisplayLayer picture{PixelView{shown.pixels.data(), width, height, width}, 0, 0};
    std::vector<RECT> real;
    for (const RECT& band : bands) {
        const RECT part = intersection(realFromLogical(placement, band), whole);
        if (!isEmptyRect(part)) {
            presentPart(picture, part, placement, target);
            real.push_back(part);
        }
    }
    return real;
}

void clearToBlack(const PixelView& target) {
    for (int y = 0; y < target.height; ++y) {
        std::fill_n(rowOf(target, y), target.width, 0u);
    }
}
