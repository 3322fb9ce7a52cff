// The hidden screen copied to the window again, tick after tick of play: of the whole
// picture only a few thousand pixels change from one tick to the next, and copying and
// showing the rest again would cost more than everything else the game does.
#include <algorithm>
#include <array>

#include "platform/internal/gdi_objects.h"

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
    if (!again) {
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
            BitBlt(dst, x + (r.left - sx), y + (r.top - sy), r.right - r.left, r.bottom - r.top,
                   src, r.left, r.top, SRCCOPY);
        }
    }
    last = LastCopy{to.serial, from.serial, to.version, key};
    return TRUE;
}
