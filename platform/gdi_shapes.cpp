// Solid brushes and rectangle fills, pens and lines.
#include <algorithm>
#include <cstdlib>

#include "platform/internal/gdi_objects.h"

// Fills rectangles directly in a bitmap's pixels and builds lines out of such fills. FillRect and
// Polyline look up the context and its drawable area; Polyline then steps through drawSegment and
// plotPen, which end in fillWithin like a plain fill. Clipping and the noting of changes therefore
// happen here alone, and a rectangle left empty by the clip touches nothing.
void fillWithin(BitmapObject& bitmap, const RECT& area, int left, int top, int right, int bottom,
                COLORREF color) {
    left = std::max(left, static_cast<int>(area.left));
    top = std::max(top, static_cast<int>(area.top));
    right = std::min(right, static_cast<int>(area.right));
    bottom = std::min(bottom, static_cast<int>(area.bottom));
    if (left >= right || top >= bottom) {
        return;
    }
    noteDrawn(bitmap, left, top, right, bottom);
    const auto w = static_cast<std::size_t>(bitmap.width);
    for (int y = top; y < bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * w;
        if (bitmap.mono) {
            std::fill_n(bitmap.bits.data() + row + left, right - left, monoFromColorref(color));
        } else {
            std::fill_n(bitmap.colour.data() + row + left, right - left, pixelFromColorref(color));
        }
    }
}

namespace {

// One pen dot: a single pixel, or a square of the pen's width centred on the point.
void plotPen(BitmapObject& bitmap, const RECT& area, const PenObject& pen, int x, int y) {
    const int w = std::max(pen.width, 1);
    // For an even width the extra pixel goes right and down: at x = 10, width 3 covers 9 to 11 and
    // width 4 covers 9 to 12.
    const int x0 = x - (w - 1) / 2;
    const int y0 = y - (w - 1) / 2;
    fillWithin(bitmap, area, x0, y0, x0 + w, y0 + w, pen.color);
}

// Steps from (x0, y0) towards (x1, y1), drawing every pixel but the last one.
void drawSegment(BitmapObject& bitmap, const RECT& area, const PenObject& pen, int x0, int y0,
                 int x1, int y1) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (x0 != x1 || y0 != y1) {
        plotPen(bitmap, area, pen, x0, y0);
        // Both tests use the value from before either step, so one round can move diagonally. From
        // (0, 0) to (3, 1) the dots are (0, 0), (1, 0) and (2, 1).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

}  // namespace

HBRUSH CreateSolidBrush(COLORREF color) {
    return registerGdiObject(new BrushObject(color & 0x00FFFFFF));
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DeviceContext* context = liveDC(dc);
    BrushObject* fill = liveBrush(brush);
    if (context == nullptr || fill == nullptr || rect == nullptr) {
        return 0;
    }
    fillWithin(*context->bitmap, drawableArea(*context), rect->left, rect->top, rect->right,
               rect->bottom, fill->color);
    return 1;
}

HPEN CreatePen(int /*style*/, int width, COLORREF color) {
    return registerGdiObject(new PenObject(width, color & 0x00FFFFFF));
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
    DeviceContext* context = liveDC(dc);
    if (context == nullptr || points == nullptr || count < 2) {
        return FALSE;
    }
    const RECT area = drawableArea(*context);
    // Each segment omits its end and the next one starts there, so the last point of the whole
    // line stays undrawn.
    for (int i = 0; i + 1 < count; ++i) {
        drawSegment(*context->bitmap, area, *context->pen, points[i].x, points[i].y,
                    points[i + 1].x, points[i + 1].y);
    }
    return TRUE;
}
