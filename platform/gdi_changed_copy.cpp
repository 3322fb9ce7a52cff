// The hidden screen copied to the window again, tick after tick of play: of the whole
// picture only a few thousand pixels change from one tick to the next, and copying and
// showing the rest again would cost more than everything else the game does.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/internal/gdi_objects.h"
#include "platform/internal/row_changes.h"

namespace {

// The last copy made: the bitmaps' serials, what was asked for and the destination's clip,
// and the destination's version right after it.
struct LastCopy {
    std::uint64_t dst = 0;
    std::uint64_t src = 0;
    std::uint64_t dstVersion = 0;
    std::array<int, 10> key{};
};
LastCopy last;

// Copies the rectangle `part` of `from` to `to`, moved by (dx, dy) and kept within `area`
// of `to`, writing only the pixels that differ. What counts as drawn is, for each run of rows
// that changed, from the first changed column to the last: a sprite that moved a few pixels
// over the same ground changes far fewer pixels than the rectangle it was copied in, and
// only those go on to the screen.
void copyDifferences(BitmapObject& to, const BitmapObject& from, RECT part, int dx, int dy,
                     const RECT& area) {
    part = intersection(part, RECT{0, 0, from.width, from.height});
    const RECT inTo =
        intersection(RECT{part.left + dx, part.top + dy, part.right + dx, part.bottom + dy}, area);
    if (isEmptyRect(inTo)) {
        return;
    }
    const int width = inTo.right - inTo.left;
    ChangedBands bands;
    for (int y = inTo.top; y < inTo.bottom; ++y) {
        std::uint32_t* d = to.colour.data() + static_cast<std::size_t>(y) * to.width + inTo.left;
        const std::uint32_t* s =
            from.colour.data() + static_cast<std::size_t>(y - dy) * from.width + (inTo.left - dx);
        const ColumnRun run = changedColumns(s, d, width);
        if (run.begin == run.end) {
            bands.unchanged();
            continue;
        }
        std::memcpy(d + run.begin, s + run.begin,
                    static_cast<std::size_t>(run.end - run.begin) * sizeof *d);
        bands.changed(y, inTo.left + run.begin, inTo.left + run.end);
    }
    for (const RECT& band : bands.bands()) {
        noteDrawn(to, band.left, band.top, band.right, band.bottom);
    }
}

}  // namespace

void StartDrawnList(HDC dc) {
    if (DeviceContext* context = liveDC(dc)) {
        context->bitmap->listing = true;
        context->bitmap->listed.clear();
    }
}

BOOL TakeDrawnList(HDC dc, std::vector<RECT>* drawn) {
    DeviceContext* context = liveDC(dc);
    if (context == nullptr || !context->bitmap->listing) {
        return FALSE;
    }
    BitmapObject& bitmap = *context->bitmap;
    bitmap.listing = false;
    drawn->swap(bitmap.listed);
    bitmap.listed.clear();
    return TRUE;
}

BOOL BitBltChanged(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy,
                   const RECT* changed, int count) {
    DeviceContext* dstDC = liveDC(dst);
    DeviceContext* srcDC = liveDC(src);
    if (dstDC == nullptr || srcDC == nullptr) {
        return FALSE;
    }
    BitmapObject& to = *dstDC->bitmap;
    const BitmapObject& from = *srcDC->bitmap;
    const RECT area = drawableArea(*dstDC);
    const std::array<int, 10> key{x,  y,         cx,       cy,         sx,
                                  sy, area.left, area.top, area.right, area.bottom};
    const bool again = last.dst == to.serial && last.src == from.serial &&
                       last.dstVersion == to.version && last.key == key;
    if (!again || &to == &from || to.mono || from.mono) {
        BitBlt(dst, x, y, cx, cy, src, sx, sy, SRCCOPY);
    } else {
        RectList parts;
        for (int i = 0; i < count; ++i) {
            parts.add(RECT{std::max(changed[i].left, static_cast<LONG>(sx)),
                           std::max(changed[i].top, static_cast<LONG>(sy)),
                           std::min(changed[i].right, static_cast<LONG>(sx + cx)),
                           std::min(changed[i].bottom, static_cast<LONG>(sy + cy))});
        }
        for (const RECT& r : parts.rects()) {
            copyDifferences(to, from, r, x - sx, y - sy, area);
        }
    }
    last = LastCopy{to.serial, from.serial, to.version, key};
    return TRUE;
}
